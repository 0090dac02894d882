#pragma once
// What every window of the programs shares in its look: the twips of the
// window designs turned into pixels (base/twips.h), the Japanese Gothic fonts,
// coloured text and the small bordered value boxes.
#include "../palette.h"
#include "../twips.h"

#include <QFont>
#include <QLabel>
#include <QRect>

class QLineEdit;
class QWidget;

namespace ruvo {

// "ＭＳ ゴシック" (fixed pitch) and "ＭＳ Ｐゴシック" (proportional) by their usual
// names first, then the IPA and Noto faces installed here.
QFont gothic_font(double points, bool bold);
QFont pgothic_font(double points, bool bold);

// The colour of a widget's text: a label's (the palette's WindowText).
void set_text_color(QWidget* widget, Rgb color);
// ... and of a text box, which draws its text in the palette's Text: both
// roles take the colour.
void set_box_text_color(QWidget* box, Rgb color);

// A label with its text at the right, beside the box it names.
QLabel* right_label(QWidget* parent, const QString& text, const QRect& geometry);

// ---- Value boxes
// A box that shows a computed value shows it whole, however wide the value:
// the text is drawn in the box's design font when it fits the box's room
// (its contents rectangle less its inner margins), else in the largest
// smaller size that fits. The tool tip holds the whole text, then on a
// second line the box's description (its unit, or what the value is).

// The largest size of `design`, from its own size down in steps of 0.25 pt,
// in which `text` fits `room` px (1 pt at the least).
QFont fitting_font(const QFont& design, const QString& text, int room);

// Whether `text` in `font` fits `room` px, the way the boxes measure it.
bool text_fits(const QFont& font, const QString& text, int room);

// The tool tip of a value box: the text, then the description.
QString value_tip(const QString& text, const QString& description);

// The room, px, that a label or a line edit gives its text.
int text_room(const QLabel& box);
int text_room(const QLineEdit& box);

// A read-only line edit becomes a value box: from now on every text it gets
// is fitted and its tool tip follows, in the box's current font. It takes
// the focus by a click only, never by Tab.
void make_value_box(QLineEdit* box, const QString& description);

// A label that is a value box: its text is given by set_value().
class ValueLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ValueLabel(QWidget* parent, const QString& description = {});

    // The text with the fitting size of the design font, and the tool tip.
    void set_value(const QString& text);
    // The font the box is designed with (the fitting starts from it).
    void set_design_font(const QFont& font);
    void set_description(const QString& description);
    const QString& description() const { return description_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fit();
    QFont design_;
    QString description_;
};

// A bordered, centred, read-only value box.
ValueLabel* box_label(QWidget* parent, const QRect& geometry, Rgb text, const QFont& font,
                      const QString& description = {});

// A value box lying on a picture: a thin plain border, a solid background,
// its text at the left in the parent's font.
ValueLabel* plain_box_label(QWidget* parent, const QRect& geometry, Rgb text, Rgb back);

// A read-only line edit without border, its text at the right: a value box
// that the program writes.
QLineEdit* flat_value_box(QWidget* parent, const QRect& geometry, Rgb text, const QFont& font,
                          const QString& description);

} // namespace ruvo
