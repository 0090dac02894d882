#pragma once
// The small interfaces through which the logic draws, speaks and starts
// programs. Windows implement them with Qt (base/ui), tests with recorders
// (base/testing), the command line by printing. Standard C++ only: texts
// cross the ports as UTF-8.
#include "palette.h"

#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

// A text as UTF-8: a std::string or a literal as it is, a front-end's own
// string type (one with toStdString(), as Qt's) converted once, here.
template <class Text> std::string utf8_of(const Text& text) {
    if constexpr (requires { text.toStdString(); })
        return text.toStdString();
    else
        return std::string(std::string_view(text));
}

// A persistent drawing surface measured in pixels, origin top left, y down.
// Drawings stay until clear(); clear() keeps the background picture.
class Picture {
  public:
    virtual ~Picture() = default;
    virtual int width() const = 0;  // interior width, px
    virtual int height() const = 0; // interior height, px
    virtual void clear() = 0;
    virtual void pset(double x, double y, Rgb color) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Rgb color) = 0;
    // Outline only.
    virtual void circle(double cx, double cy, double radius, Rgb outline) = 0;
    // Outline in `outline`, inside in the current fill colour.
    virtual void filled_circle(double cx, double cy, double radius, Rgb outline) = 0;
    virtual void set_fill_color(Rgb color) = 0;
    virtual void set_line_width(int px) = 0;
};

// A marker lying on a picture: position and size in pixels of that picture.
class Shape {
  public:
    virtual ~Shape() = default;
    virtual void move(double left, double top) = 0;
    virtual void resize(double width, double height) = 0;
    virtual void set_visible(bool on) = 0;
    virtual void set_border_color(Rgb color) = 0;
    virtual void set_fill_color(Rgb color) = 0;
    virtual double left() const = 0;
    virtual double top() const = 0;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual bool visible() const = 0;
};

// Centres a shape on (x, y) px of its picture: left x - (width - 1) / 2, top
// y - (height - 1) / 2 (the markers of the globes, the map and the views).
inline void centre_shape(Shape& shape, double x, double y) {
    shape.move(x - (shape.width() - 1) / 2, y - (shape.height() - 1) / 2);
}

// A line control on a picture: its two ends in pixels of that picture.
class Line {
  public:
    virtual ~Line() = default;
    virtual void set_ends(double x1, double y1, double x2, double y2) = 0;
    virtual void set_visible(bool on) = 0;
    virtual void set_color(Rgb color) = 0;
    virtual bool visible() const = 0;
};

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// A modal message box; show() returns when the user has closed it. Text and
// title reach the box as UTF-8.
class Messages {
  public:
    virtual ~Messages() = default;
    template <class Text, class Title> void show(const Text& text, MsgIcon icon, const Title& title) {
        show_box(utf8_of(text), icon, utf8_of(title));
    }

  protected:
    virtual void show_box(const std::string& text, MsgIcon icon, const std::string& title) = 0;
};

enum class WindowState { Normal, MinimizedFocus };

// Starts a program with an argument list, never through a shell, and does not
// wait for it. A program named without a folder is looked for first beside the
// running program, then on PATH. Returns false when it could not be started.
// Program and arguments reach it as UTF-8.
class Launcher {
  public:
    virtual ~Launcher() = default;
    template <class Program, class Args>
    bool start(const Program& program, const Args& args, WindowState state = WindowState::Normal) {
        std::vector<std::string> list;
        for (const auto& arg : args)
            list.push_back(utf8_of(arg));
        return start_program(utf8_of(program), list, state);
    }

  protected:
    virtual bool start_program(const std::string& program, const std::vector<std::string>& args,
                               WindowState state) = 0;
};

} // namespace ruvo
