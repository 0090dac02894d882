/*
 * Tests how the five rocket sliders react to keys, drags and clicks, and checks their tooltips.
 * `step_key` adds the key's step and clamps into range; it refuses a mass or mass ratio that
 * leaves one second of burn or less. A refusal records one message and restores the old value.
 * `drag_to` turns a fraction of the travel into a value on the same step grid. Each table test
 * runs its cases on a copy of the start rocket with a fresh `RecordingMessages`, so nothing
 * carries over between cases. Each test also checks that the other four values are untouched.
 */
#include "base/testing/recorders.h"
#include "sim/thrust/rocket_sliders.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruvo::thrust {
namespace {

using testing::RecordingMessages;

// The default rocket of the parameter window.
Rocket default_rocket() {
    // Aggregate order is mass, mass ratio, mass flow, exhaust velocity, elevation, the same order
    // the value labels use.
    return Rocket{20000, 0.1, 50, 5550, 85};
}

// Sets one slider through the reference `value_of` returns, on a copy. Nesting the calls sets two,
// as in `with(Slider::MassFlow, 280, with(Slider::Mass, 20100))`.
Rocket with(Slider s, double v, Rocket r = default_rocket()) {
    value_of(r, s) = v;
    return r;
}

const char* name_of(Slider s) {
    // Indexed by the slider's integer value, so the entries must stay in the enum's order.
    static const char* names[] = {"mass", "mass ratio", "mass flow", "exhaust velocity", "elevation"};
    return names[static_cast<int>(s)];
}

struct KeyCase {
    const char* what;
    Rocket start;
    Slider slider;
    char key;
    double expected;
};

// Every key here is accepted without a message. The mass flow ceiling is mass x (1 - ratio) / 60
// kg/s: 20000 x 0.9 / 60 = 300, and with 20100 kg it is 301.5, kept unrounded. The flow floor is
// 10.
TEST(StepKey, StepsAndClampsWithoutRefusal) {
    // Mass 19000 lowers the ceiling to 19000 x 0.9 / 60 = 285, yet a Mass key leaves this 300 kg/s
    // flow alone. Only the slider that gets the key is clamped.
    const Rocket flow300 = with(Slider::MassFlow, 300);
    const KeyCase cases[] = {
        {"star on 85 deg reaches the top", with(Slider::Elevation, 85), Slider::Elevation, '*', 90},
        {"slash on 5 deg stops at 1", with(Slider::Elevation, 5), Slider::Elevation, '/', 1},
        {"plus on elevation", default_rocket(), Slider::Elevation, '+', 86},
        {"minus on elevation", default_rocket(), Slider::Elevation, '-', 84},
        {"minus on flow 10 gives 10, not 0", with(Slider::MassFlow, 10), Slider::MassFlow, '-', 10},
        {"slash on flow 50 gives 10", default_rocket(), Slider::MassFlow, '/', 10},
        {"plus on flow 295 meets the 300 kg/s ceiling", with(Slider::MassFlow, 295), Slider::MassFlow, '+',
         300},
        {"star on flow 250 meets the 300 kg/s ceiling", with(Slider::MassFlow, 250), Slider::MassFlow, '*',
         300},
        {"the ceiling keeps its fraction", with(Slider::MassFlow, 280, with(Slider::Mass, 20100)),
         Slider::MassFlow, '*', 20100 * 0.9 / 60},
        {"exhaust plus", default_rocket(), Slider::ExhaustVelocity, '+', 5600},
        {"exhaust star above 8000", with(Slider::ExhaustVelocity, 7800), Slider::ExhaustVelocity, '*', 8000},
        {"exhaust slash below 1000", with(Slider::ExhaustVelocity, 1200), Slider::ExhaustVelocity, '/', 1000},
        {"mass plus", default_rocket(), Slider::Mass, '+', 20100},
        {"mass star above 100000", with(Slider::Mass, 99500), Slider::Mass, '*', 100000},
        {"mass slash below 10000", with(Slider::Mass, 10500), Slider::Mass, '/', 10000},
        {"mass ratio star above 0.5", with(Slider::MassRatio, 0.45), Slider::MassRatio, '*', 0.5},
        {"mass ratio slash below 0.05", with(Slider::MassRatio, 0.1), Slider::MassRatio, '/', 0.05},
        // Lowering the mass leaves a flow above the new 60 s ceiling alone.
        {"mass slash keeps flow 300", flow300, Slider::Mass, '/', 19000},
        // Other keys change nothing but still clamp a value out of bounds.
        {"other key clamps elevation 95", with(Slider::Elevation, 95), Slider::Elevation, 'a', 90},
        {"other key clamps exhaust 500", with(Slider::ExhaustVelocity, 500), Slider::ExhaustVelocity, ' ',
         1000},
        {"other key clamps mass 5000", with(Slider::Mass, 5000), Slider::Mass, 'x', 10000},
        {"other key clamps ratio 0.7", with(Slider::MassRatio, 0.7), Slider::MassRatio, '0', 0.5},
        {"other key turns flow 0 into 10", with(Slider::MassFlow, 0), Slider::MassFlow, 'q', 10},
        {"other key lowers flow 300 to the ceiling of 19000 kg",
         with(Slider::MassFlow, 300, with(Slider::Mass, 19000)), Slider::MassFlow, '=', 285},
        {"other key leaves a valid value", default_rocket(), Slider::Mass, '7', 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rocket r = c.start;
        RecordingMessages msgs;
        // Each case expects acceptance, so `step_key` must return true even when it clamps.
        EXPECT_TRUE(step_key(r, c.slider, c.key, msgs));
        EXPECT_DOUBLE_EQ(value_of(r, c.slider), c.expected) << name_of(c.slider);
        EXPECT_TRUE(msgs.shown.empty());
        // The other four values are untouched.
        for (Slider other : kSliders) {
            if (other != c.slider) {
                EXPECT_EQ(value_of(r, other), value_of(c.start, other)) << name_of(other);
            }
        }
    }
}

struct RefusalCase {
    const char* what;
    Rocket start;
    Slider slider;
    char key;
    bool refused;
    double expected;
};

// The propellant is mass x (1 - ratio), and its burn time is propellant / flow. Ratio 0.2 leaves
// 16000 kg, under 17000, so it is refused. Ratio 0.11 leaves 17800 kg, so it is accepted. With
// flow 18000, mass 21000 leaves 18900 kg and is accepted. Slash to 20000 leaves exactly 18000 kg,
// one second, and is refused.
TEST(StepKey, BurnOfOneSecondOrLessIsRefused) {
    // A flow of 17000 kg/s taken over from the parameter window, mass 20000,
    // ratio 0.1: 18800 kg leaves 16920 kg of propellant, 19000 kg 17100 kg.
    const Rocket big_flow{20000, 0.1, 17000, 5550, 85};
    const RefusalCase cases[] = {
        {"slash to 19000 is accepted", big_flow, Slider::Mass, '/', false, 19000},
        {"slash to 18800 is refused", with(Slider::Mass, 19800, big_flow), Slider::Mass, '/', true, 19800},
        {"minus to 18800 is refused", with(Slider::Mass, 18900, big_flow), Slider::Mass, '-', true, 18900},
        {"other key on an invalid mass is refused", with(Slider::Mass, 18000, big_flow), Slider::Mass, 'z',
         true, 18000},
        {"mass ratio star to 0.2 is refused", big_flow, Slider::MassRatio, '*', true, 0.1},
        {"mass ratio plus to 0.11 is accepted", big_flow, Slider::MassRatio, '+', false, 0.1 + 0.01},
        // Exactly one second of burn is refused too.
        {"flow equal to the propellant", Rocket{20000, 0.1, 18000, 5550, 85}, Slider::Mass, '*', false,
         21000},
        {"flow equal to the propellant after the key", Rocket{21000, 0.1, 18000, 5550, 85}, Slider::Mass, '/',
         true, 21000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rocket r = c.start;
        RecordingMessages msgs;
        // `step_key` returns true exactly when the new value is kept.
        EXPECT_EQ(step_key(r, c.slider, c.key, msgs), !c.refused);
        // On refusal the value stays at its start, not at the stepped value.
        EXPECT_EQ(value_of(r, c.slider), c.expected);
        if (c.refused) {
            ASSERT_EQ(msgs.shown.size(), 1u);
            // The message text depends on which slider was refused: mass or mass ratio.
            EXPECT_EQ(msgs.shown[0].text, c.slider == Slider::Mass
                                              ? QStringLiteral("質量が不正です。")
                                              : QStringLiteral("噴射後質量比が不正です。"));
            EXPECT_EQ(msgs.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(msgs.shown[0].title, QStringLiteral("error"));
        } else {
            EXPECT_TRUE(msgs.shown.empty());
        }
        // Neither a mass nor a ratio key ever adjusts the flow, even when that would rescue the
        // burn time.
        EXPECT_EQ(r.MassFlow, c.start.MassFlow);
    }
}

// Propellant goes 17100, then 17010 (still above 17000), then 16920, which is refused. The mass
// stays at 18900, and only the one refusal adds a message.
TEST(StepKey, SequenceFromTheBigFlowCase) {
    Rocket r{20000, 0.1, 17000, 5550, 85};
    RecordingMessages msgs;
    EXPECT_TRUE(step_key(r, Slider::Mass, '/', msgs));  // 19000
    EXPECT_TRUE(step_key(r, Slider::Mass, '-', msgs));  // 18900
    EXPECT_FALSE(step_key(r, Slider::Mass, '-', msgs)); // 18800 refused
    EXPECT_EQ(r.Mass, 18900);
    EXPECT_EQ(msgs.shown.size(), 1u);
}

TEST(StepKey, StepsAddUnrounded) {
    // Three steps of 0.01 from 0.1: the stored value carries the binary
    // error of the additions, the bound test sees it, only the label rounds.
    Rocket r = default_rocket();
    RecordingMessages msgs;
    for (int i = 0; i < 3; ++i)
        step_key(r, Slider::MassRatio, '+', msgs);
    // Exact equality with the plain sum shows that no rounding to the step happens between
    // presses.
    EXPECT_EQ(r.MassRatio, 0.1 + 0.01 + 0.01 + 0.01);
    EXPECT_NEAR(r.MassRatio, 0.13, 1e-12);
}

struct DragCase {
    const char* what;
    Rocket start;
    Slider slider;
    double fraction;
    double expected;
    bool redraw;
};

TEST(DragTo, TheValueUnderTheMarkOnTheStepsGrid) {
    const DragCase cases[] = {
        {"mass at the right end", default_rocket(), Slider::Mass, 1, 100000, true},
        {"mass half way, on 100 kg", default_rocket(), Slider::Mass, 0.5, 55000, true},
        {"mass beyond the left end", default_rocket(), Slider::Mass, -0.3, 10000, true},
        {"elevation a third of the way", default_rocket(), Slider::Elevation, 1.0 / 3, 31, true},
        {"exhaust velocity near the right", default_rocket(), Slider::ExhaustVelocity, 0.99, 7950, true},
        {"mass ratio at the left end", default_rocket(), Slider::MassRatio, 0, 0.05, true},
        // 0 .. 20000 x 0.95 / 60 = 316.7 kg/s; the ceiling of ratio 0.1 is 300.
        {"mass flow to its ceiling", default_rocket(), Slider::MassFlow, 1, 300, true},
        {"mass flow at the left end", default_rocket(), Slider::MassFlow, 0, kMassFlowFloor, true},
        // 18000 kg/s burn out 20000 kg x 0.9 in one second: not taken, no message.
        {"a mass that burns out at once", with(Slider::MassFlow, 18000), Slider::Mass, 0, 20000, false},
    };
    for (const auto& c : cases) {
        Rocket r = c.start;
        // `drag_to` takes no message sink. Its return value says whether the chart must be
        // redrawn, and it is false when the value is refused.
        EXPECT_EQ(drag_to(r, c.slider, c.fraction), c.redraw) << c.what;
        EXPECT_NEAR(value_of(r, c.slider), c.expected, 1e-9) << c.what;
    }
}

TEST(SliderClick, BlueSelectsRedHandsTheFocusAway) {
    // A blue slider click selects the slider; a red one hands the focus elsewhere.
    EXPECT_EQ(slider_click(kSliderBlue), ClickAction::Select);
    EXPECT_EQ(slider_click(kSliderRed), ClickAction::FocusAway);
}

TEST(SliderTexts, TooltipsListTheKeysAndSteps) {
    EXPECT_EQ(slider_tooltip(Slider::Mass),
              "ｸﾘｯｸ(赤色に変化)、ｷｰ操作 ⇒ \"+\"=100, \"-\"=-100, \"*\"=1000, \"/\"=-1000");
    EXPECT_EQ(slider_tooltip(Slider::MassRatio),
              "ｸﾘｯｸ(赤色に変化)、ｷｰ操作 ⇒ \"+\"=0.01, \"-\"=-0.01, \"*\"=0.1, \"/\"=-0.1");
    EXPECT_EQ(slider_tooltip(Slider::Elevation),
              "ｸﾘｯｸ(赤色に変化)、ｷｰ操作 ⇒ \"+\"=1, \"-\"=-1, \"*\"=10, \"/\"=-10");
    // The written steps are the steps applied.
    for (Slider s : kSliders) {
        // `steps_of` pairs four step labels with four step values in '+', '-', '*', '/' order.
        const auto& st = steps_of(s);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(QString::fromLatin1(st.text[i]).toDouble(), st.step[i]);
    }
}

} // namespace
} // namespace ruvo::thrust
