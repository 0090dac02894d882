/*
 * Test doubles for the ports that draw, show or start nothing and instead keep each call in public
 * fields for the test to read afterwards. RecordingPicture appends one DrawOp per drawing call and
 * empties that list on clear(). The shape and the line keep only their latest state. Messages and
 * launches arrive as UTF-8 through the base classes' templates and are stored back as QString.
 */
#pragma once
// Recorders of the ports for tests: they keep every call for the test to read.
#include "../ports.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

namespace ruvo::testing {

// The fill field holds the picture's fill colour at the moment of any call, not just filled
// circles. For pset, x2 and y2 are 0; for circles, y2 is 0.
struct DrawOp {
    enum Kind { Pset, Line, Circle, FilledCircle } kind;
    double x1, y1, x2, y2; // for circles: centre in x1, y1 and radius in x2
    Rgb color;             // outline or point colour
    Rgb fill;              // the fill colour at the time of a filled circle
};

class RecordingPicture : public Picture {
  public:
    // The size is only reported back; nothing limits recorded ops to it.
    RecordingPicture(int w = 200, int h = 200) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    // Drops the ops but keeps fill and line_width. The count of clears shows a redraw happened
    // even when ops ends up empty.
    void clear() override {
        ops.clear();
        ++clears;
    }
    void pset(double x, double y, Rgb c) override { ops.push_back({DrawOp::Pset, x, y, 0, 0, c, fill}); }
    void line(double x1, double y1, double x2, double y2, Rgb c) override {
        ops.push_back({DrawOp::Line, x1, y1, x2, y2, c, fill});
    }
    void circle(double cx, double cy, double r, Rgb c) override {
        ops.push_back({DrawOp::Circle, cx, cy, r, 0, c, fill});
    }
    void filled_circle(double cx, double cy, double r, Rgb c) override {
        ops.push_back({DrawOp::FilledCircle, cx, cy, r, 0, c, fill});
    }
    void set_fill_color(Rgb c) override { fill = c; }
    void set_line_width(int px) override { line_width = px; }

    // Counts ops of one kind since the last clear: after two psets and a line, count(Pset) gives
    // 2.
    size_t count(DrawOp::Kind k) const {
        size_t n = 0;
        for (const auto& op : ops)
            n += op.kind == k;
        return n;
    }

    std::vector<DrawOp> ops; // since the last clear
    int clears = 0;
    Rgb fill{};
    int line_width = 1;

  private:
    int w_, h_;
};

class RecordingShape : public Shape {
  public:
    void move(double l, double t) override {
        left_ = l;
        top_ = t;
        // Every call counts, even one to the same place. centre_shape moves once: a 5 by 5 shape
        // on (10, 10) gets left 8, top 8, since 10 - (5 - 1) / 2 = 8.
        ++moves;
    }
    void resize(double w, double h) override {
        w_ = w;
        h_ = h;
    }
    void set_visible(bool on) override { visible_ = on; }
    void set_border_color(Rgb c) override { border = c; }
    void set_fill_color(Rgb c) override { fill = c; }
    double left() const override { return left_; }
    double top() const override { return top_; }
    double width() const override { return w_; }
    double height() const override { return h_; }
    bool visible() const override { return visible_; }

    Rgb border{}, fill{};
    int moves = 0;

  private:
    double left_ = 0, top_ = 0, w_ = 0, h_ = 0;
    // Starts hidden until set_visible(true).
    bool visible_ = false;
};

class RecordingLine : public Line {
  public:
    void set_ends(double a, double b, double c, double d) override {
        x1 = a;
        y1 = b;
        x2 = c;
        y2 = d;
    }
    void set_visible(bool on) override { visible_ = on; }
    void set_color(Rgb c) override { color = c; }
    bool visible() const override { return visible_; }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb color{};

  private:
    bool visible_ = false;
};

struct Message {
    QString text;
    MsgIcon icon;
    QString title;
};

class RecordingMessages : public Messages {
  public:
    std::vector<Message> shown;

  protected:
    // Reached through Messages::show, which converts text and title to UTF-8 first.
    void show_box(const std::string& text, MsgIcon icon, const std::string& title) override {
        shown.push_back({QString::fromStdString(text), icon, QString::fromStdString(title)});
    }
};

struct Launch {
    QString program;
    QStringList args;
    WindowState state;
};

class RecordingLauncher : public Launcher {
  public:
    std::vector<Launch> started;
    // Every start returns this, so a test sets it false to try a failed launch; the call is
    // recorded either way.
    bool result = true;

  protected:
    bool start_program(const std::string& program, const std::vector<std::string>& args,
                       WindowState state) override {
        QStringList list;
        for (const std::string& arg : args)
            list.push_back(QString::fromStdString(arg));
        started.push_back({QString::fromStdString(program), list, state});
        return result;
    }
};

} // namespace ruvo::testing

// Readable QStrings in GoogleTest failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
