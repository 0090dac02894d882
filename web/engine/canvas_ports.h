#pragma once
// The browser page's side of the drawing ports, kept in the engine: a
// picture records what the logic draws as a list of numbers that the page
// replays on its Canvas 2D surface once per frame; a shape and a line keep
// their state for the page to read. Standard C++ only, so that the same code
// runs in the page (WebAssembly) and in the native tests.
//
// The drawing list, read and emptied by the page: each drawing is an opcode
// followed by its operands, colours as 0xRRGGBB.
//   0 clear                                 the drawings gone, the background kept
//   1 pset      x y colour                  one pixel at the rounded point
//   2 line      x1 y1 x2 y2 colour
//   3 circle    cx cy r colour              outline
//   4 disc      cx cy r colour              outline, inside in the fill colour
//   5 fill      colour
//   6 width     px                          pen width of what follows
// A clear empties the list first (what it would wipe is never sent), then
// sends the fill colour and the pen again.
#include "base/ports.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ruvo::web {

enum class DrawOp : int { Clear = 0, Pset = 1, Line = 2, Circle = 3, Disc = 4, Fill = 5, Width = 6 };

constexpr double colour_number(Rgb c) {
    return static_cast<double>((c.r << 16) | (c.g << 8) | c.b);
}

class CanvasPicture final : public Picture {
  public:
    CanvasPicture(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }
    void clear() override;
    void pset(double x, double y, Rgb color) override;
    void line(double x1, double y1, double x2, double y2, Rgb color) override;
    void circle(double cx, double cy, double radius, Rgb outline) override;
    void filled_circle(double cx, double cy, double radius, Rgb outline) override;
    void set_fill_color(Rgb color) override;
    void set_line_width(int px) override;

    // The drawings since the page last took them.
    const std::vector<double>& ops() const { return ops_; }
    void take_ops() { ops_.clear(); }

  private:
    void put(DrawOp op, std::initializer_list<double> operands);

    int width_, height_;
    Rgb fill_{};
    int line_width_ = 1;
    std::vector<double> ops_;
};

class PageShape final : public Shape {
  public:
    PageShape(double size, Rgb border, Rgb fill)
        : width_(size), height_(size), border_(border), fill_(fill) {}
    void move(double left, double top) override { left_ = left, top_ = top; }
    void resize(double width, double height) override { width_ = width, height_ = height; }
    void set_visible(bool on) override { visible_ = on; }
    void set_border_color(Rgb color) override { border_ = color; }
    void set_fill_color(Rgb color) override { fill_ = color; }
    double left() const override { return left_; }
    double top() const override { return top_; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    bool visible() const override { return visible_; }
    Rgb border() const { return border_; }
    Rgb fill() const { return fill_; }

  private:
    double left_ = 0, top_ = 0, width_, height_;
    Rgb border_, fill_;
    bool visible_ = false;
};

class PageLine final : public Line {
  public:
    explicit PageLine(Rgb color) : color_(color) {}
    void set_ends(double x1, double y1, double x2, double y2) override { ends_ = {x1, y1, x2, y2}; }
    void set_visible(bool on) override { visible_ = on; }
    void set_color(Rgb color) override { color_ = color; }
    bool visible() const override { return visible_; }
    const std::array<double, 4>& ends() const { return ends_; }
    Rgb color() const { return color_; }

  private:
    std::array<double, 4> ends_{};
    Rgb color_;
    bool visible_ = false;
};

// A modal box the page shows, in the order the logic asked for them.
struct PageBox {
    std::string text;
    MsgIcon icon = MsgIcon::None;
    std::string title;
};

class QueuedMessages final : public Messages {
  public:
    std::vector<PageBox> boxes;

  protected:
    void show_box(const std::string& text, MsgIcon icon, const std::string& title) override {
        boxes.push_back({text, icon, title});
    }
};

} // namespace ruvo::web
