// The printable worksheet: layout of the tasks on A4 pages, painting with QPainter on a PDF in
// memory or on page images.
//
// Sections: units and fonts; what a task shows; painting the pages; the PDF file.
#include "tools/task_preview/worksheet_pdf.h"

#include "game/answer_board.h"
#include "toolkit/font.h"
#include "toolkit/text_format.h"
#include "tools/tool_output.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

namespace kubolux::task_preview {

namespace {

// ---- Units and fonts ------------------------------------------------------------------------

constexpr double page_width_mm = 210.0;
constexpr double page_height_mm = 297.0;
// The same margin holds on all four sides, which leaves a column 210 - 2 * 18 = 174 mm wide and a
// lower limit at 297 - 18 = 279 mm.
constexpr double margin_mm = 18.0;
constexpr double indent_mm = 10.0;         // the question stands right of its number
constexpr double canvas_pixel_mm = 0.2;    // one pixel of the game's drawing, at most
constexpr double thinnest_line_mm = 0.15;
constexpr double drawing_height_mm = 80.0; // the tallest drawing
constexpr double tick_box_mm = 4.0;
constexpr double gap_mm = 3.0;
constexpr double task_gap_mm = 7.0;

// Turns sheet measures into device dots, with 25.4 mm or 72 points to the inch: at 300 dots per
// inch, mm(18) is about 212.6 dots and font(12) is 50 pixels high. The resolution must be that of
// the device painted on, or the layout comes out at the wrong size.
struct Units {
    double dots_per_inch;
    double mm(double millimetres) const { return millimetres * dots_per_inch / 25.4; }
    QFont font(double points, bool bold = false) const {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        // The size is set in pixels, so it follows from dots_per_inch alone. The lower limit of 1
        // is there because QFont takes no pixel size of zero.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * dots_per_inch / 72))));
        font.setBold(bold);
        return font;
    }
};

// ---- What a task shows ----------------------------------------------------------------------

// One row of tick boxes, with an optional label before it.
struct TickRow {
    QString label;
    std::vector<QString> items;
};

// Both block_height() and paint_task() take their rows from here, so the height reserved for a
// task and the rows painted for it agree.
std::vector<TickRow> tick_rows(const PreviewTask& task) {
    const auto numbers = [](const std::vector<int>& values) {
        std::vector<QString> items;
        for (const int value : values)
            items.push_back(QString::number(value));
        return items;
    };
    switch (task.board_kind) {
    case BoardKind::comparison:
    case BoardKind::operators: {
        TickRow signs;
        for (const char* sign : board_signs(task.board_kind))
            signs.items.push_back(QString::fromUtf8(sign));
        return {signs};
    }
    // Number boards leave the switch and are told apart below by which option lists are filled.
    case BoardKind::numbers:
        break;
    // Other boards get numbered boxes, 1 to the option count. A count of 0 still gives one box.
    default: {
        TickRow boxes;
        for (int k = 1; k <= std::max(task.option_count, 1); ++k)
            boxes.items.push_back(QString::number(k));
        return {boxes};
    }
    }
    // The order of the tests matters: decimal options win over both integer lists, and a second
    // list means two labelled rows. What remains is a single row without a label, which takes up
    // its height even when it has no items.
    if (!task.decimal_options.empty()) {
        TickRow row;
        for (const double value : task.decimal_options)
            row.items.push_back(QString::fromStdString(decimal_text(value, task.decimals)));
        return {row};
    }
    if (!task.second_options.empty())
        return {{QStringLiteral("1. Zahl:"), numbers(task.options)},
                {QStringLiteral("2. Zahl:"), numbers(task.second_options)}};
    return {{{}, numbers(task.options)}};
}

// The size of a drawing in pixels of the game's main area.
QSizeF pixel_size(const PixelBounds& bounds) {
    // The bounds include their last pixel, hence the + 1: left 10 and right 19 make a width of 10.
    return {static_cast<double>(bounds.right - bounds.left + 1),
            static_cast<double>(bounds.bottom - bounds.top + 1)};
}

// Paints a line list as vectors into `target`: the pixel (x, y) of the drawing becomes a square
// of the target's scale, and lines, curves and labels run through the middle of their pixels,
// so that they print sharp at any size. Lines are one pixel wide, but not thinner than
// `thinnest` nor than a dot of the device; the dashes and gaps are those of the screen.
class VectorPainter {
  public:
    // The scale comes from the width alone, so the target must have the proportions of the bounds.
    // drawing_size() sees to that by multiplying both sides by one factor.
    VectorPainter(QPainter& painter, const PixelBounds& bounds, const QRectF& target,
                  double thinnest)
        : painter_(painter), bounds_(bounds), target_(target),
          scale_(target.width() / pixel_size(bounds).width()),
          pen_width_(std::max({scale_, thinnest, 1.0})) {}

    // Goes through the strokes in order and paints them at once, except those of a curve. These
    // gather in curves_ and are put down as one polyline when their run breaks or, at the latest,
    // after the last stroke.
    void paint(const LineList& lines) {
        // One flag for a stroke, under the same index; it is asked for dots only.
        const std::vector<bool> on = strokes_on_dashes(lines);
        for (std::size_t k = 0; k < lines.strokes().size(); ++k) {
            const Stroke& stroke = lines.strokes()[k];
            switch (stroke.kind) {
            case Stroke::Kind::line:
                if (stroke.curve > 0)
                    continue_curve(stroke);
                else
                    paint_line(stroke);
                break;
            case Stroke::Kind::dot:
                // A dot in the gap of a dash is not painted. If it belongs to a curve, the run
                // ends here, so that the next painted dot starts a new polyline and the gap stays
                // open. For a dot outside a curve the call finds no run and does nothing.
                if (!on[k])
                    end_curve(stroke.curve);
                else if (stroke.curve > 0)
                    continue_curve(stroke);
                else
                    paint_dot(stroke);
                break;
            case Stroke::Kind::disc: {
                // A disc reaches half a pixel beyond the middle of its outermost pixels: value 3
                // covers 3 + 1 + 3 = 7 pixels, so the radius is 3.5 of them.
                const double radius = (stroke.value + 0.5) * scale_;
                painter_.setPen(Qt::NoPen);
                painter_.setBrush(colour_of(stroke));
                painter_.drawEllipse(at(stroke.from), radius, radius);
                break;
            }
            case Stroke::Kind::label:
                paint_label(stroke);
                break;
            case Stroke::Kind::fill: {
                // at() gives the middle of a pixel, so half a pixel back leads to its corner. Both
                // end pixels belong to the fill: from 5 to 9 is 5 pixels wide.
                const QPointF corner = at(stroke.from) - QPointF(scale_ / 2, scale_ / 2);
                painter_.fillRect(
                    QRectF(corner, QSizeF((stroke.to.x - stroke.from.x + 1) * scale_,
                                          (stroke.to.y - stroke.from.y + 1) * scale_)),
                    colour_of(stroke));
                break;
            }
            }
        }
        // end_curve() erases the run it paints, so the loop has to take begin() anew each time,
        // and it ends when no run is left.
        while (!curves_.empty())
            end_curve(curves_.begin()->first);
    }

  private:
    // The run of a curve's painted dots not yet put down: one polyline of one colour.
    // Points closer than half a pixel to the one before add nothing to be seen (an angle's arc
    // has several dots a pixel); of such a bunch only the last goes into the line.
    struct Run {
        // Holds at least one point from the start, put there by continue_curve(); add() relies on
        // that when it calls back().
        QPolygonF points;
        // The latest point that was too close to the last one in points. It is dropped when a
        // farther point follows and used when the run ends first.
        std::optional<QPointF> pending;
        // The pixel where the latest stroke ended, whether or not its point was kept. The next
        // stroke must begin next to it to join the run.
        Point last;
        Rgb colour = 0;

        // The distance is measured from the last point kept, not from the pending one, so small
        // steps add up. With a least step of 2 and points at 0, 1, 1.5 and 2.5 along a line, 1 and
        // then 1.5 are pending, and 2.5 is kept and clears them.
        void add(QPointF point, double least_step) {
            const QPointF step = point - points.back();
            if (QPointF::dotProduct(step, step) < least_step * least_step) {
                pending = point;
                return;
            }
            points << point;
            pending.reset();
        }
        // Adds the pending point, so that the line reaches the true end of the curve. The result
        // refers into the run and is gone once the run is erased.
        const QPolygonF& finished() {
            if (pending)
                points << *pending;
            pending.reset();
            return points;
        }
    };

    static QColor colour_of(const Stroke& stroke) {
        return QColor(red_of(stroke.colour), green_of(stroke.colour), blue_of(stroke.colour));
    }

    // The added 0.5 moves from the edge of a pixel to its middle: with bounds starting at x = 10
    // and a scale of 4, pixel 10 lies 2 dots right of the target's edge and pixel 11 lies 6 dots
    // right of it.
    QPointF at(double x, double y) const {
        return {target_.left() + (x - bounds_.left + 0.5) * scale_,
                target_.top() + (y - bounds_.top + 0.5) * scale_};
    }
    QPointF at(Point pixel) const { return at(pixel.x, pixel.y); }

    // Sets the brush as well, because a disc leaves its own brush on the painter. The round cap
    // makes a single point print as a round dot of the pen's width.
    void use_pen(const QColor& colour) {
        QPen pen(colour);
        pen.setWidthF(pen_width_);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
    }

    void paint_line(const Stroke& line) {
        use_pen(colour_of(line));
        const QPointF from = at(line.from), to = at(line.to);
        if (!line.dashed) {
            painter_.drawLine(from, to);
            return;
        }
        // The dashes by the pixel steps of the screen, put along the true line.
        const double steps =
            std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y));
        // Both ends are on the same pixel; the division by steps below would be by zero.
        if (steps == 0) {
            painter_.drawPoint(from);
            return;
        }
        // The pieces are counted in steps along the longer axis and turned into fractions of the
        // line. From (0, 0) to (30, 40) there are 40 steps, so a piece of 4 steps covers a tenth
        // of the line, 5 pixels of its true length.
        for (const auto& [start, end] : dash_pieces(steps))
            painter_.drawLine(from + (to - from) * (start / steps),
                              from + (to - from) * (end / steps));
    }

    void paint_dot(const Stroke& dot) {
        use_pen(colour_of(dot));
        painter_.drawPoint(at(dot.from));
    }

    // A dot or line of a curve joins the run of its curve, through its exact point, when it
    // begins next to the run's last pixel in its colour; otherwise that run ends and a new one
    // begins.
    void continue_curve(const Stroke& stroke) {
        const auto run = curves_.find(stroke.curve);
        if (run != curves_.end()) {
            // Next to means at most one pixel off in both directions, so diagonal neighbours and
            // the same pixel count too.
            const bool next_to = std::abs(stroke.from.x - run->second.last.x) <= 1 &&
                                 std::abs(stroke.from.y - run->second.last.y) <= 1;
            if (next_to && run->second.colour == stroke.colour) {
                run->second.add(at(stroke.exact_x, stroke.exact_y), scale_ / 2);
                run->second.last = stroke.to;
                return;
            }
            // The old run must be erased before the new one is stored, since emplace() below
            // changes nothing when the curve's number is still in the map.
            end_curve(stroke.curve);
        }
        Run fresh;
        // A line also brings its starting pixel, so its run begins with a visible segment. A dot
        // begins with its one point.
        if (stroke.kind == Stroke::Kind::line)
            fresh.points << at(stroke.from);
        fresh.points << at(stroke.exact_x, stroke.exact_y);
        fresh.last = stroke.to;
        fresh.colour = stroke.colour;
        curves_.emplace(stroke.curve, fresh);
    }

    void end_curve(int curve) {
        const auto run = curves_.find(curve);
        if (run == curves_.end())
            return;
        use_pen(QColor(red_of(run->second.colour), green_of(run->second.colour),
                       blue_of(run->second.colour)));
        const QPolygonF& points = run->second.finished();
        // A polyline needs two points to show anything, so a run of one is painted as a point.
        if (points.size() == 1)
            painter_.drawPoint(points.front());
        else
            painter_.drawPolyline(points);
        // Erased last, because points above refers into this run.
        curves_.erase(run);
    }

    // In the game's label font at the drawing's scale, its top left at the label's point.
    void paint_label(const Stroke& label) {
        const FontChoice choice = choose_font(label_font_description);
        QFont font(QString::fromStdString(choice.family));
        // The font shrinks and grows with the drawing, so a label keeps its size relative to the
        // lines around it.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(choice.pixel_size * scale_))));
        font.setBold(choice.bold);
        painter_.setFont(font);
        painter_.setPen(colour_of(label));
        const QPointF top_left = at(label.from) - QPointF(scale_ / 2, scale_ / 2);
        // drawText() takes the baseline, so the ascent is added to reach it from the top edge. The
        // metrics are those of the painter's device.
        painter_.drawText(top_left + QPointF(0, QFontMetricsF(font, painter_.device()).ascent()),
                          QString::number(label.value));
    }

    QPainter& painter_;
    PixelBounds bounds_;
    QRectF target_;
    // Device dots for one pixel of the drawing. It must stay declared before pen_width_, whose
    // initial value is computed from it.
    double scale_;
    // At 300 dots per inch, a full-size pixel of 0.2 mm gives a pen of about 2.4 dots. In a
    // drawing reduced to 0.1 mm a pixel, the thinnest line of 0.15 mm takes over with about 1.8
    // dots.
    double pen_width_;
    // The open runs by curve number. Strokes of several curves may alternate without breaking one
    // another's runs.
    std::map<int, Run> curves_;
};

// ---- Painting the pages ---------------------------------------------------------------------

// Pages to paint on: a PDF writer or a list of images.
class PageSink {
  public:
    virtual ~PageSink() = default;
    // Ask for the painter again after next_page(): the image pages replace it with a new one
    // there.
    virtual QPainter& painter() = 0;
    virtual bool next_page() = 0;
};

// Lays out and paints the sheet from top to bottom, with y_ as the top of the next free line, and
// records where the tasks landed. An object is good for one paint(), since page_ and layout_ are
// not reset. The request, the tasks and the sink are held by reference and must outlive it.
class SheetPainter {
  public:
    SheetPainter(const Request& request, const std::vector<PreviewTask>& tasks, Units units,
                 PageSink& sink)
        : request_(request), tasks_(tasks), units_(units), sink_(sink) {}

    SheetLayout paint() {
        y_ = units_.mm(margin_mm);
        paint_header();
        for (std::size_t k = 0; k < tasks_.size(); ++k)
            paint_task(static_cast<int>(k));
        // The answer key begins on a page of its own even if the last task page has room.
        new_page();
        paint_answer_key();
        // page_ counts from 0, so one page of tasks and one of answers leave it at 1 and give 2
        // pages.
        layout_.pages = page_ + 1;
        return layout_;
    }

  private:
    double left() const { return units_.mm(margin_mm); }
    double column_width() const { return units_.mm(page_width_mm - 2 * margin_mm); }
    double bottom() const { return units_.mm(page_height_mm - margin_mm); }
    QPainter& painter() { return sink_.painter(); }
    // Measured on the device being painted, so that line spacing and painted text agree.
    double line_height(const QFont& font) const {
        return QFontMetricsF(font, painter_device()).lineSpacing();
    }
    QPaintDevice* painter_device() const { return sink_.painter().device(); }

    void new_page() {
        sink_.next_page();
        ++page_;
        y_ = units_.mm(margin_mm);
    }

    // The y given is the top of the line; the ascent leads to the baseline that drawText()
    // expects. Sets the painter's pen to plain black, which paint_tick_row() has to allow for.
    void text(double x, double y, const QString& line, const QFont& font) {
        painter().setFont(font);
        painter().setPen(Qt::black);
        painter().drawText(QPointF(x, y + QFontMetricsF(font, painter_device()).ascent()), line);
    }

    void paint_header() {
        const QString title = QString::fromStdString(sheet_title(request_));
        const QFont title_font = units_.font(18, true);
        text(left(), y_, title, title_font);
        y_ += line_height(title_font) + units_.mm(gap_mm);
        const QFont font = units_.font(12);
        text(left(), y_,
             QStringLiteral("Name: ______________________________    Datum: ________________"),
             font);
        y_ += line_height(font) + units_.mm(task_gap_mm);
    }

    // The smallest of three scales wins: 0.2 mm a pixel, the 164 mm right of the indent, and the
    // height of 80 mm. A drawing of 600 x 300 pixels prints at 120 x 60 mm; one of 600 x 500 is
    // held by its height to 0.16 mm a pixel, 96 x 80 mm. Without bounds the size is empty, which
    // callers take as no drawing.
    QSizeF drawing_size(const LineList& drawing) const {
        const std::optional<PixelBounds> bounds = drawing.bounds();
        if (!bounds)
            return {};
        const QSizeF pixels = pixel_size(*bounds);
        const double width = column_width() - units_.mm(indent_mm);
        const double scale = std::min({units_.mm(canvas_pixel_mm), width / pixels.width(),
                                       units_.mm(drawing_height_mm) / pixels.height()});
        return pixels * scale;
    }

    QStringList question(const PreviewTask& task) const {
        return QString::fromStdString(question_lines(task.question)).split('\n');
    }

    // Must add up the same steps by which paint_task() moves y_, or the page break is decided on a
    // wrong height. The gap after the task is left out, so a task may end right at the bottom
    // margin.
    double block_height(const PreviewTask& task, const QFont& font) const {
        double height = line_height(font) * static_cast<double>(question(task).size());
        const QSizeF drawing = drawing_size(task.drawing);
        if (!drawing.isEmpty())
            height += units_.mm(gap_mm) + drawing.height();
        height += static_cast<double>(tick_rows(task).size()) *
                  (units_.mm(gap_mm) + std::max(line_height(font), units_.mm(tick_box_mm)));
        return height;
    }

    void paint_task(int k) {
        const PreviewTask& task = tasks_[static_cast<std::size_t>(k)];
        const QFont font = units_.font(12);
        const double height = block_height(task, font);
        // A task is not split: if it does not fit, it moves to a new page as a whole. The second
        // condition keeps a task taller than a page from leaving an empty page before it; the 1
        // allows for rounding.
        if (y_ + height > bottom() && y_ > units_.mm(margin_mm) + 1)
            new_page();
        // Filled in after the possible page break, when the page and the top of the block are
        // final.
        TaskPlacement placement;
        placement.page = page_;
        placement.block = QRectF(left(), y_, column_width(), height);

        const double x = left() + units_.mm(indent_mm);
        // The number shares the line of the question's first line, so y_ does not move here.
        text(left(), y_, QStringLiteral("%1.").arg(k + 1), units_.font(12, true));
        for (const QString& line : question(task)) {
            text(x, y_, line, font);
            y_ += line_height(font);
        }
        const QSizeF size = drawing_size(task.drawing);
        if (!size.isEmpty()) {
            y_ += units_.mm(gap_mm);
            placement.drawing = QRectF(QPointF(x, y_), size);
            paint_drawing(task.drawing, placement.drawing);
            y_ += size.height();
        }
        for (const TickRow& row : tick_rows(task)) {
            y_ += units_.mm(gap_mm);
            paint_tick_row(row, x, font);
            y_ += std::max(line_height(font), units_.mm(tick_box_mm));
        }
        y_ += units_.mm(task_gap_mm);
        layout_.tasks.push_back(placement);
    }

    // Call this only for a drawing that has bounds, as they are dereferenced unchecked;
    // paint_task() makes sure by testing the size first. Saving and restoring keeps the pen, brush
    // and font of the drawing from reaching the rest of the sheet.
    void paint_drawing(const LineList& drawing, const QRectF& target) {
        painter().save();
        VectorPainter(painter(), *drawing.bounds(), target, units_.mm(thinnest_line_mm))
            .paint(drawing);
        painter().restore();
    }

    void paint_tick_row(const TickRow& row, double x, const QFont& font) {
        const double box = units_.mm(tick_box_mm);
        const double line = line_height(font);
        double item_x = x;
        if (!row.label.isEmpty()) {
            text(item_x, y_, row.label, font);
            item_x += units_.mm(22);
        }
        // The width left is shared by at least six places, so short rows line up with one another.
        // Without a label 164 mm are left: up to six items stand 27.3 mm apart, seven 23.4 mm, and
        // the distance does not go below 22 mm.
        const double pitch =
            std::max(units_.mm(22), (column_width() - (item_x - left())) /
                                        std::max<double>(6, static_cast<double>(row.items.size())));
        QPen pen(Qt::black);
        pen.setWidthF(units_.mm(0.3));
        for (const QString& item : row.items) {
            // Set again for each box, because text() below replaces the pen.
            painter().setPen(pen);
            painter().setBrush(Qt::NoBrush);
            painter().drawRect(QRectF(item_x, y_ + (line - box) / 2, box, box));
            text(item_x + box + units_.mm(2), y_, item, font);
            item_x += pitch;
        }
    }

    void paint_answer_key() {
        const QFont title_font = units_.font(18, true);
        text(left(), y_, QStringLiteral("Lösungen"), title_font);
        y_ += line_height(title_font) + units_.mm(gap_mm);
        const QFont font = units_.font(12);
        for (std::size_t k = 0; k < tasks_.size(); ++k) {
            // The key breaks between lines and goes on at the top of the next page without
            // repeating its heading.
            if (y_ + line_height(font) > bottom())
                new_page();
            text(left(), y_,
                 QStringLiteral("%1.  %2").arg(k + 1).arg(
                     QString::fromStdString(answer_text(tasks_[k]))),
                 font);
            y_ += line_height(font);
        }
    }

    const Request& request_;
    const std::vector<PreviewTask>& tasks_;
    // Must have the resolution of the sink's pages; both callers below build the two from the same
    // number.
    Units units_;
    PageSink& sink_;
    SheetLayout layout_;
    int page_ = 0;
    double y_ = 0;
};

// Paints each page on an image of its own. The painter belongs to the last image in pages_, and
// the first page exists as soon as the object does.
class ImagePages final : public PageSink {
  public:
    explicit ImagePages(int dots_per_inch) : units_{static_cast<double>(dots_per_inch)} {
        add_page();
    }
    QPainter& painter() override { return *painter_; }
    bool next_page() override {
        // The painter must end before the list grows: it points at an image inside pages_, which
        // may move when a page is added.
        painter_.reset();
        add_page();
        return true;
    }
    // Ends the painting before the images are handed out. Afterwards there is neither a painter
    // nor a page, so this is the last call.
    std::vector<QImage> finish() {
        painter_.reset();
        return std::move(pages_);
    }

  private:
    void add_page() {
        // A4 at 100 dots per inch gives 827 x 1169 pixels.
        QImage page(static_cast<int>(std::lround(units_.mm(page_width_mm))),
                    static_cast<int>(std::lround(units_.mm(page_height_mm))), QImage::Format_RGB32);
        // An inch is 0.0254 m, so 100 dots per inch are 3937 dots per metre. With this the image
        // carries its true paper size.
        const int dots_per_metre = static_cast<int>(std::lround(units_.dots_per_inch / 0.0254));
        page.setDotsPerMeterX(dots_per_metre);
        page.setDotsPerMeterY(dots_per_metre);
        // A new QImage has undefined contents, so the paper has to be filled in.
        page.fill(Qt::white);
        pages_.push_back(std::move(page));
        painter_ = std::make_unique<QPainter>(&pages_.back());
    }

    Units units_;
    std::vector<QImage> pages_;
    // Declared after pages_ so that it is destroyed first, while the image it paints on still
    // exists.
    std::unique_ptr<QPainter> painter_;
};

// All pages share the one painter; the writer starts a new page beneath it. Both belong to the
// caller, and this object lives only within the painting callback.
class PdfPages final : public PageSink {
  public:
    PdfPages(QPdfWriter& writer, QPainter& painter) : writer_(writer), painter_(painter) {}
    QPainter& painter() override { return painter_; }
    bool next_page() override { return writer_.newPage(); }

  private:
    QPdfWriter& writer_;
    QPainter& painter_;
};

} // namespace

std::vector<QImage> paint_sheet_pages(const Request& request, const std::vector<PreviewTask>& tasks,
                                      int dots_per_inch, SheetLayout* layout) {
    ImagePages pages(dots_per_inch);
    const SheetLayout painted =
        SheetPainter(request, tasks, Units{static_cast<double>(dots_per_inch)}, pages).paint();
    // The layout is optional: callers that want just the images pass null.
    if (layout != nullptr)
        *layout = painted;
    return pages.finish();
}

// ---- The PDF file ---------------------------------------------------------------------------

std::string sheet_pdf(const Request& request, const std::vector<PreviewTask>& tasks) {
    // Used for both the PDF and the units of the layout. The two must be equal for a millimetre of
    // the layout to be one on paper.
    constexpr int resolution = 300;
    return tools::a4_pdf(
        QStringLiteral("KUBOLUX"), QStringLiteral("kubolux-tasks"), resolution,
        [&](QPdfWriter& writer, QPainter& painter) {
            PdfPages pages(writer, painter);
            SheetPainter(request, tasks, Units{static_cast<double>(resolution)}, pages).paint();
        });
}

} // namespace kubolux::task_preview
