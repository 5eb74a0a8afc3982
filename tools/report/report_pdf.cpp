// The report on A4 pages: the blocks of each section, their placing on pages, the two charts,
// and the painting with QPainter on a PDF in memory or on page images. Everything is placed in
// millimetres and drawn at the device's resolution.
//
// Sections: drawing in millimetres; the charts; the blocks; placing; painting.
#include "tools/report/report_pdf.h"

#include "toolkit/text_format.h"
#include "tools/tool_output.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace kubolux::report {

namespace {

// Turns a Report into a vector of Blocks, each with a fixed height in millimetres and a function
// that paints it, and places these blocks on pages from the top down. Both lay_out_report, which
// returns where things stand, and paint_pages, which draws them, start from the same report_blocks
// and place_blocks, so the positions told and the positions painted agree. No height is measured
// from a font or a device, so the page breaks are the same at each resolution. Sheet is where
// millimetres become dots. The blocks of charts keep a reference to the Report, so it must outlive
// them.
constexpr double margin_mm = 15.0;
constexpr double content_width_mm = page_width_mm - 2 * margin_mm;
// The lower edge that place_blocks fills up to: on A4's 297 mm this is 282 mm from the top, and a
// block may end exactly there.
constexpr double bottom_mm = page_height_mm - margin_mm;
constexpr double row_mm = 5.0;
// A chart: its caption, room for the labels above the plot, the plot, the labels below it.
constexpr double caption_mm = 7.0;
constexpr double above_plot_mm = 4.0;
constexpr double plot_height_mm = 36.0;
constexpr double below_plot_mm = 9.0;
// 7 + 4 + 36 + 9 = 56 mm. The chart block adds 3 mm of space above, and that same 3 mm must be
// added wherever a chart is placed.
constexpr double chart_mm = caption_mm + above_plot_mm + plot_height_mm + below_plot_mm;
// Left of a plot, for the labels of its axis; the two charts of a section stand side by side.
constexpr double axis_room_mm = 14.0;
constexpr double chart_gap_mm = 6.0;
// On A4 the content is 180 mm wide, so each chart gets (180 - 6) / 2 = 87 mm, of which 73 mm are
// left for the plot beside its axis labels.
constexpr double chart_width_mm = (content_width_mm - chart_gap_mm) / 2;
// The grade chart's rows: 1 at the top, "unter 3" at the bottom.
constexpr double lowest_grade_row = 4.0;
// Under the grade chart a game's day and time, on two lines this wide, as many as fit apart.
constexpr double time_label_mm = 11.0;
// The key of the class's grade lines: a child's colour and name in a box this wide, rows of them.
constexpr double key_entry_mm = 30.0;
constexpr double key_row_mm = 5.0;
// The order matters: the first colour is also the one of a single child's line, and the others go
// to the children of a class by their place among the sorted names.
constexpr QRgb grade_line_colours[] = {grade_colour, 0xFF1E8C3C, 0xFF8C3CC8, 0xFFC83C64,
                                       0xFF3C8CDC, 0xFF8C6E1E, 0xFF1EA0A0, 0xFF646464};

const QColor grid_colour(200, 200, 200);
const QColor quiet_colour(110, 110, 110);

// The report's texts are UTF-8 in std::string, while Qt draws QString; the umlauts and dashes
// depend on this conversion.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }


} // namespace

QRgb mastery_colour(Mastery mastery) {
    switch (mastery) {
    case Mastery::not_practised:
        return qRgb(220, 220, 220);
    case Mastery::practising:
        return qRgb(255, 200, 60);
    case Mastery::known:
        return qRgb(110, 200, 110);
    }
    // Reached just for a value outside the enumerators. The switch has no default, so a compiler
    // that warns of unhandled enumerators can point here when Mastery grows.
    return qRgb(255, 255, 255);
}

QRgb grade_line_colour(int line) {
    constexpr int colours = static_cast<int>(std::size(grade_line_colours));
    return grade_line_colours[((line % colours) + colours) % colours];
}

namespace {

// ---- Drawing in millimetres -----------------------------------------------------------------

class Sheet {
  public:
    // Keeps a reference to the painter, so a Sheet must not be used after its painter is gone;
    // paint_pages makes a new one for each page.
    Sheet(QPainter& painter, double dots_per_inch)
        : painter_(painter), dots_per_mm_(dots_per_inch / 25.4) {}

    // Scales without an offset: the millimetres count from the painter's origin, and the page
    // margin is already part of the coordinates passed in.
    QPointF point(QPointF mm) const { return mm * dots_per_mm_; }
    QRectF rect(const QRectF& mm) const { return {point(mm.topLeft()), mm.size() * dots_per_mm_}; }
    // Sets the size in pixels worked out from this sheet's resolution, so that text scales with
    // the millimetres around it whatever the device reports. At 300 dots per inch, 10 points are
    // 10 / 72 * 300 = 41.7, so 42 pixels. At least 1 is kept, because Qt takes no pixel size of 0.
    QFont font(double points, bool bold = false, bool fixed = false) const {
        QFont font(fixed ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
        // The hint steers Qt to a font of the same kind where the Liberation fonts are not
        // installed.
        font.setStyleHint(fixed ? QFont::Monospace : QFont::SansSerif);
        font.setPixelSize(
            std::max(1, static_cast<int>(std::lround(points / 72 * 25.4 * dots_per_mm_))));
        font.setBold(bold);
        return font;
    }

    // The defaults are the common case, so a caller names just what differs. Designated
    // initialisers must follow the order of these fields.
    struct Style {
        double points = 9;
        bool bold = false;
        bool fixed = false;
        int align = Qt::AlignLeft;
        QColor colour = Qt::black;
    };
    // One line of text in the box, cut with an ellipsis where it is wider.
    void text(const QRectF& box_mm, const QString& text, const Style& style) {
        const QFont font = this->font(style.points, style.bold, style.fixed);
        const QRectF box = rect(box_mm);
        // Measured with the metrics of the device painted on, since the cut must fit the width the
        // text will have there. The box height is not checked: the text is centred on it
        // vertically, and a font too large would reach beyond it.
        const QString shown =
            QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, box.width());
        painter_.setFont(font);
        painter_.setPen(style.colour);
        painter_.drawText(box, style.align | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    void line(QPointF from_mm, QPointF to_mm, const QColor& colour, double width_mm) {
        QPen pen(colour);
        // The pen width is given in device dots like the coordinates, so a 0.2 mm line stays 0.2
        // mm at another resolution.
        pen.setWidthF(width_mm * dots_per_mm_);
        pen.setCapStyle(Qt::RoundCap);
        painter_.setPen(pen);
        painter_.drawLine(point(from_mm), point(to_mm));
    }
    void fill(const QRectF& box_mm, const QColor& colour) {
        painter_.fillRect(rect(box_mm), colour);
    }
    void dot(QPointF centre_mm, double radius_mm, const QColor& colour) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour);
        painter_.drawEllipse(point(centre_mm), radius_mm * dots_per_mm_, radius_mm * dots_per_mm_);
        // The brush is put back, so that a shape drawn later with this painter is not filled by
        // accident. The pen needs no such step, as text and line each set their own.
        painter_.setBrush(Qt::NoBrush);
    }

  private:
    QPainter& painter_;
    double dots_per_mm_;
};

// ---- The charts -----------------------------------------------------------------------------

// The left of a chart: the grades on the left, the shares on the right.
double chart_left(ChartPlacement::Kind kind) {
    return margin_mm + (kind == ChartPlacement::Kind::grades ? 0 : chart_width_mm + chart_gap_mm);
}

// Takes the top of the chart with its caption, not of the plot: the plot begins 7 + 4 = 11 mm
// further down.
QRectF plot_of(ChartPlacement::Kind kind, double top) {
    return {chart_left(kind) + axis_room_mm, top + caption_mm + above_plot_mm,
            chart_width_mm - axis_room_mm, plot_height_mm};
}

// Maps the grades 1 to 4 linearly from the top edge to the bottom edge, so a better grade stands
// higher. For a "2 +", worth 1.7, it is 0.7 / 3 of 36 mm, 8.4 mm below the top.
double grade_y(const QRectF& plot, double grade) {
    return plot.top() + (grade - 1) / (lowest_grade_row - 1) * plot.height();
}

// The games of the section that have a grade point, and where their points stand.
std::vector<const GameResult*> graded_games(const Section& section) {
    // The pointers lead into section.games, so the section must stay alive and unchanged while
    // they are used. Placing and painting both call this, which is why point k of a chart belongs
    // to game k here.
    std::vector<const GameResult*> games;
    for (const GameResult& game : section.games)
        if (has_grade_point(game))
            games.push_back(&game);
    return games;
}

// The children whose lines the section's grade chart draws, by name: the lines' order.
std::vector<std::string> line_names(const Section& section) {
    // The set sorts the names and drops repeats. It stays empty for a child's section. For the
    // class it takes in children without a graded game too, so they stand in the key though no
    // point of theirs is drawn.
    std::set<std::string> names;
    if (section.whole_class)
        for (const GameResult& game : section.games)
            names.insert(game.name);
    return {names.begin(), names.end()};
}

// The points stand evenly apart in the order played, so that games of one day stand apart.
void place_grade_points(const Section& section, ChartPlacement& chart) {
    const QRectF& plot = chart.plot;
    const std::vector<const GameResult*> games = graded_games(section);
    const std::vector<std::string> names = line_names(section);
    // Each game gets an equal slot and stands in its middle: on a 73 mm plot, four games have
    // slots of 18.25 mm and the first point is 9.125 mm from the left. The minimum of 1 keeps the
    // division defined when no game is graded.
    const double step = plot.width() / std::max<double>(1, static_cast<double>(games.size()));
    for (std::size_t k = 0; k < games.size(); ++k) {
        // A game below 3 has a grade point but no grade value; it falls back to 4, the "unter 3"
        // row at the bottom edge.
        chart.points.emplace_back(plot.left() + (static_cast<double>(k) + 0.5) * step,
                                  grade_y(plot, grade_value(*games[k]).value_or(lowest_grade_row)));
        const auto name = std::lower_bound(names.begin(), names.end(), games[k]->name);
        chart.lines.push_back(
            name == names.end() ? 0 : static_cast<int>(std::distance(names.begin(), name)));
    }
}

// The points that get their day and time below them: from the left, each one far enough from
// the one before; the last point always, in place of a label too close to it.
std::vector<std::size_t> time_labelled(const std::vector<QPointF>& points) {
    // With points 5 mm apart at 0, 5, ... 25, the labels first go to 0 and 15. The last point, at
    // 25, is just 10 mm from 15, so it takes over that label and 0 and 25 remain. Moving a label
    // to the right cannot bring it closer to the one before. The first label is not given up this
    // way.
    std::vector<std::size_t> labelled;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const bool apart =
            labelled.empty() || points[k].x() - points[labelled.back()].x() >= time_label_mm;
        if (apart)
            labelled.push_back(k);
        else if (k + 1 == points.size() && labelled.size() > 1)
            labelled.back() = k;
    }
    return labelled;
}

std::vector<QRectF> share_bars(const Section& section, const QRectF& plot) {
    std::vector<QRectF> bars;
    // One slot for each level and difficulty. The bar takes 60 % of it but no more than 14 mm: on
    // a 73 mm plot, four bars are 10.95 mm wide, while two would be 21.9 mm and are held at 14.
    const double slot =
        plot.width() / std::max<double>(1, static_cast<double>(section.shares.size()));
    const double width = std::min(14.0, slot * 0.6);
    for (std::size_t k = 0; k < section.shares.size(); ++k) {
        // Where no task was answered the share is 0, and the bar has no height but is still added:
        // paint_share_chart needs bar k to belong to share k.
        const double height = section.shares[k].share() * plot.height();
        bars.emplace_back(plot.left() + (static_cast<double>(k) + 0.5) * slot - width / 2,
                          plot.bottom() - height, width, height);
    }
    return bars;
}

ChartPlacement place_chart(ChartPlacement::Kind kind, const Report& report, int section,
                           double top) {
    // Used by both the layout and the painting, so a chart is described as it is drawn. The page
    // is not known here; lay_out_report fills it in afterwards.
    ChartPlacement chart;
    chart.kind = kind;
    chart.section = section;
    chart.plot = plot_of(kind, top);
    const Section& shown = report.sections[static_cast<std::size_t>(section)];
    if (kind == ChartPlacement::Kind::grades)
        place_grade_points(shown, chart);
    else
        chart.bars = share_bars(shown, chart.plot);
    return chart;
}

// A horizontal line across the plot with its label left of it.
void grid_line(Sheet& sheet, const QRectF& plot, double y, const QString& label) {
    sheet.line({plot.left(), y}, {plot.right(), y}, grid_colour, 0.2);
    // The label's box is 5 mm high with the line at its middle, and it ends 2 mm before the plot,
    // so the right-aligned label does not touch the line.
    sheet.text(QRectF(plot.left() - axis_room_mm, y - 2.5, axis_room_mm - 2, 5), label,
               {.points = 8, .align = Qt::AlignRight, .colour = quiet_colour});
}

void paint_grade_chart(Sheet& sheet, const Section& section, const ChartPlacement& chart) {
    const QRectF& plot = chart.plot;
    const std::pair<double, const char*> rows[] = {
        {1, "1"}, {2, "2"}, {3, "3"}, {lowest_grade_row, "unter 3"}};
    for (const auto& [grade, label] : rows)
        grid_line(sheet, plot, grade_y(plot, grade), QString::fromUtf8(label));
    // The same selection and order as when the points were placed; the labels below read games[k]
    // for chart.points[k].
    const std::vector<const GameResult*> games = graded_games(section);
    if (games.empty()) {
        sheet.text(plot, QStringLiteral("Keine Note: die Note zeigt sich erst ab 6 Aufgaben."),
                   {.align = Qt::AlignHCenter, .colour = quiet_colour});
        // The grid and its labels are already drawn, so an empty chart still shows its scale
        // behind the sentence.
        return;
    }
    // Each child's line joins its own points only.
    std::map<int, std::size_t> last_of_line;
    for (std::size_t k = 0; k < chart.points.size(); ++k) {
        const int line = chart.lines[k];
        if (const auto last = last_of_line.find(line); last != last_of_line.end())
            sheet.line(chart.points[last->second], chart.points[k],
                       QColor::fromRgb(grade_line_colour(line)), 0.5);
        last_of_line[line] = k;
    }
    // A second pass, after all the lines are drawn, so that no line crosses over a dot.
    for (std::size_t k = 0; k < chart.points.size(); ++k)
        sheet.dot(chart.points[k], 1.2, QColor::fromRgb(grade_line_colour(chart.lines[k])));
    // Day and time under the points, "10.01.27" over "09:00".
    const Sheet::Style label{.points = 7, .align = Qt::AlignHCenter, .colour = quiet_colour};
    for (const std::size_t k : time_labelled(chart.points)) {
        // The cuts rely on the form "15.01.2027 09:00": the first six characters "15.01." and the
        // two from position 8, "27", make the date, and the rest from position 11 is the time.
        // substr throws where the start lies beyond the end, so a change of shown_date's form must
        // be followed here.
        const std::string shown = shown_date(games[k]->started);
        const double x = chart.points[k].x() - time_label_mm / 2;
        sheet.text(QRectF(x, plot.bottom() + 1, time_label_mm, 3.8),
                   q(shown.substr(0, 6) + shown.substr(8, 2)), label);
        // A date without a time is 10 characters long and gets no second line.
        if (shown.size() > 11)
            sheet.text(QRectF(x, plot.bottom() + 4.8, time_label_mm, 3.8), q(shown.substr(11)),
                       label);
    }
}

// The class's key to the grade lines: each child's colour and name.
void paint_grade_key(Sheet& sheet, const std::vector<std::string>& names, double top) {
    // On A4, 180 / 30 gives 6 entries a row, so the child with k = 7 stands second in the second
    // row. add_section works out the height of this block with the same division; the two must
    // stay alike or the key would overlap what follows.
    const int per_row = static_cast<int>(content_width_mm / key_entry_mm);
    for (int k = 0; k < static_cast<int>(names.size()); ++k) {
        const double x = margin_mm + (k % per_row) * key_entry_mm;
        const double y = top + (k / per_row) * key_row_mm;
        sheet.dot({x + 1.5, y + key_row_mm / 2}, 1.2, QColor::fromRgb(grade_line_colour(k)));
        sheet.text(QRectF(x + 4, y, key_entry_mm - 5, key_row_mm),
                   q(names[static_cast<std::size_t>(k)]), {.points = 8});
    }
}

void paint_share_chart(Sheet& sheet, const Section& section, const ChartPlacement& chart) {
    const QRectF& plot = chart.plot;
    // The lines use the same linear scale as share_bars, with 0 % on the bottom edge and 100 % on
    // the top edge of the plot.
    for (const int percent : {0, 50, 100})
        grid_line(sheet, plot, plot.bottom() - percent / 100.0 * plot.height(),
                  QStringLiteral("%1 %").arg(percent));
    const Sheet::Style label{.points = 8, .align = Qt::AlignHCenter};
    for (std::size_t k = 0; k < chart.bars.size(); ++k) {
        const QRectF& bar = chart.bars[k];
        const LevelShare& share = section.shares[k];
        sheet.fill(bar, QColor::fromRgb(bar_colour));
        const QPointF middle = bar.center();
        // The label stands above its bar wherever that ends. At 100 % it lies above the plot, in
        // the room above_plot_mm keeps for it. Adding 0.5 before the cut rounds to the nearest
        // whole percent: 2 of 3 is 66.7 and shows as 67.
        sheet.text(QRectF(middle.x() - 10, bar.top() - 4.5, 20, 4),
                   QStringLiteral("%1 %").arg(static_cast<int>(share.share() * 100 + 0.5)), label);
        sheet.text(QRectF(middle.x() - 10, plot.bottom() + 1, 20, 4),
                   QStringLiteral("L%1 S%2").arg(share.level).arg(share.difficulty), label);
    }
}

// ---- The blocks -----------------------------------------------------------------------------

// A block of the report: it stands whole on one page. A block that opens a page may have a
// block repeated above it (a table's header).
struct Block {
    // Must cover all that paint draws, since place_blocks goes by this number alone and starts the
    // next block right below it.
    double height = 0;
    bool own_page = false;
    // The index of another block in the same vector, -1 for none. Blocks are appended and not
    // moved or removed, so an index stays valid while the vector grows.
    int repeated_above = -1;
    bool charts = false; // the section's two charts
    int section = -1;    // the section it heads, or whose charts it holds
    // Called after the function that made the block has returned, and more than once for a
    // repeated header. It must therefore hold copies of what it draws, or references to things
    // that outlive the blocks.
    std::function<void(Sheet&, double top)> paint;
};

constexpr ChartPlacement::Kind chart_kinds[] = {ChartPlacement::Kind::grades,
                                                ChartPlacement::Kind::shares};

struct Column {
    const char* label;
    double width_mm;
    int align = Qt::AlignLeft;
};

// The widths add up to 158 mm for a child and, with the name, to 180 mm for the class, which is
// the whole content width on A4. A wider or further column would run into the margin.
std::vector<Column> table_columns(const Section& section) {
    std::vector<Column> columns = {{"Datum", 25}};
    if (section.whole_class)
        columns.push_back({"Name", 22});
    for (const Column& column : std::initializer_list<Column>{{"Level", 11, Qt::AlignRight},
                                                              {"Stufe", 11, Qt::AlignRight},
                                                              {"Aufgaben", 17, Qt::AlignRight},
                                                              {"richtig", 13, Qt::AlignRight},
                                                              {"falsch", 12, Qt::AlignRight},
                                                              {"übersprungen", 23, Qt::AlignRight},
                                                              {"Note", 13, Qt::AlignRight},
                                                              {"Zeit", 10, Qt::AlignRight},
                                                              {"Ende", 23}})
        columns.push_back(column);
    return columns;
}

// Must give one cell for each column of table_columns, in the same order and with the name under
// the same condition, because paint_row reads cells[k] for column k.
std::vector<std::string> table_cells(const Section& section, const GameResult& game) {
    std::vector<std::string> cells = {shown_date(game.started)};
    if (section.whole_class)
        cells.push_back(game.name);
    // Three cases: a game that has no place on the grade chart shows a dash, one that has a place
    // but an empty grade was below 3, and the others show their own grade text.
    const std::string grade = !has_grade_point(game) ? "–"
                              : game.grade.empty()   ? "unter 3"
                                                     : game.grade;
    for (const std::string& cell :
         {std::to_string(game.level), std::to_string(game.difficulty),
          std::to_string(tasks_asked(game)), std::to_string(game.right),
          std::to_string(game.wrong), std::to_string(game.skipped), grade, shown_time(game.seconds),
          shown_ending(game.ending)})
        cells.push_back(cell);
    return cells;
}

void paint_row(Sheet& sheet, const std::vector<Column>& columns,
               const std::vector<std::string>& cells, double top, bool bold) {
    // Walks from the left margin by the column widths, for the header and the games alike, which
    // is what keeps the numbers under their labels.
    double x = margin_mm;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        // Right-aligned numbers keep a little room to the next column.
        const double inset = columns[k].align == Qt::AlignRight ? 2 : 0;
        sheet.text(QRectF(x, top, columns[k].width_mm - inset - 0.5, row_mm), q(cells[k]),
                   {.points = 8.5, .bold = bold, .align = columns[k].align});
        x += columns[k].width_mm;
    }
}

Block text_block(double height, std::string text, Sheet::Style style, double indent = 0) {
    // Captures by value, since the text and style passed in are gone by the time the block is
    // painted.
    return {.height = height, .paint = [=](Sheet& sheet, double top) {
                sheet.text(QRectF(margin_mm + indent, top, content_width_mm - indent, height),
                           q(text), style);
            }};
}

// The map of a child's variants: per level and difficulty a row of boxes, one a variant, in the
// colour of what the child knows of it, with a key; then the variants to practise next.
constexpr double map_box_mm = 11;
constexpr double map_row_mm = 7;

void add_knowledge_map(std::vector<Block>& blocks, const Section& section) {
    // Leaves out the worksheet command for the next variants too, not just the map. The class's
    // section takes this way, as knowledge is kept for a child only.
    if (section.knowledge.empty())
        return;
    // 7 + 3 + 7 = 17 mm: 3 mm of space, the caption, and the key in the row below it.
    blocks.push_back({.height = caption_mm + 3 + map_row_mm, .paint = [](Sheet& sheet, double top) {
                          sheet.text(QRectF(margin_mm, top + 3, content_width_mm, caption_mm),
                                     QStringLiteral("Stand je Aufgabe"),
                                     {.points = 11, .bold = true});
                          double x = margin_mm;
                          for (const Mastery mastery :
                               {Mastery::not_practised, Mastery::practising, Mastery::known}) {
                              const double y = top + 3 + caption_mm + 1;
                              sheet.fill(QRectF(x, y, 4, 4), mastery_colour(mastery));
                              sheet.text(QRectF(x + 5, y - 1, 40, 6), q(shown_mastery(mastery)),
                                         {.points = 8.5});
                              // A 4 mm box, a 1 mm gap and 40 mm for the text make one entry of
                              // the key.
                              x += 45;
                          }
                      }});
    // 18 mm at the left are kept for the level and difficulty. On A4 that leaves 162 mm, so 14
    // whole boxes of 11 mm fit in a line.
    const int per_line = static_cast<int>((content_width_mm - 18) / map_box_mm);
    for (const KnowledgeRow& row : section.knowledge) {
        // Rounds up: 20 variants need (20 + 13) / 14 = 2 lines, and the block is 2 * 7 + 1 = 15 mm
        // high. With no variants it is 0 lines, and the minimum of 1 below keeps room for the
        // row's label.
        const int lines = (static_cast<int>(row.variants.size()) + per_line - 1) / per_line;
        blocks.push_back(
            {.height = map_row_mm * std::max(lines, 1) + 1,
             .paint = [row, per_line](Sheet& sheet, double top) {
                 sheet.text(QRectF(margin_mm, top, 18, map_row_mm - 1),
                            q(format_text("L%d S%d", row.level, row.difficulty)),
                            {.points = 9, .bold = true});
                 for (std::size_t k = 0; k < row.variants.size(); ++k) {
                     const int line = static_cast<int>(k) / per_line;
                     // The remainder gives the place in the line and the quotient the line, so
                     // variant 14 starts the second line. Each box is drawn 1 mm smaller than its
                     // step, which leaves the gap between neighbours.
                     const QRectF box(margin_mm + 18 + (static_cast<int>(k) % per_line) * map_box_mm,
                                      top + line * map_row_mm, map_box_mm - 1, map_row_mm - 1);
                     sheet.fill(box, mastery_colour(row.variants[k].mastery));
                     sheet.text(box, q(std::to_string(row.variants[k].code)),
                                {.points = 7.5, .align = Qt::AlignHCenter});
                 }
             }});
    }
    // The sentence (6 mm) and the command (7 mm) form one block of 13 mm, so a page break cannot
    // part them.
    if (const std::string command = next_practice_command(section); !command.empty())
        blocks.push_back(
            {.height = 13, .paint = [command](Sheet& sheet, double top) {
                 sheet.text(QRectF(margin_mm, top, content_width_mm, 6),
                            QStringLiteral("Als Nächstes üben – ein Übungsblatt dieser Aufgaben:"),
                            {.points = 9.5});
                 sheet.text(QRectF(margin_mm + 5, top + 6, content_width_mm - 5, 7), q(command),
                            {.points = 9, .fixed = true});
             }});
}

void add_section(std::vector<Block>& blocks, const Report& report, int index) {
    const Section& section = report.sections[static_cast<std::size_t>(index)];
    // Summed over the shares instead of counted from the games; skipped tasks are in tasks but not
    // in answered, so the share right below is of the answered ones.
    int tasks = 0, answered = 0, right = 0;
    for (const LevelShare& share : section.shares) {
        tasks += share.tasks;
        answered += share.answered;
        right += share.right;
    }
    Block heading = text_block(10, section.whole_class ? "Die ganze Klasse" : section.title,
                               {.points = 15, .bold = true});
    // The first section follows the title and notes on the first page; each later one begins a new
    // page.
    heading.own_page = index > 0;
    // Marks the block from which lay_out_report learns the section's page. The charts carry the
    // same index but are told apart by their flag.
    heading.section = index;
    blocks.push_back(std::move(heading));
    blocks.push_back(text_block(
        7,
        counted(static_cast<int>(section.games.size()), "Spiel", "Spiele") + ", " +
            counted(tasks, "Aufgabe", "Aufgaben") + ", davon " +
            counted(answered, "beantwortet", "beantwortet") + ": " + shown_share(right, answered),
        {.points = 10}));

    const std::vector<Column> columns = table_columns(section);
    std::vector<std::string> labels;
    for (const Column& column : columns)
        labels.emplace_back(column.label);
    // Taken before the header is appended, so it is the index the header is about to get; the rows
    // of games below refer to it.
    const int header = static_cast<int>(blocks.size());
    blocks.push_back({.height = row_mm, .paint = [columns, labels](Sheet& sheet, double top) {
                          paint_row(sheet, columns, labels, top, true);
                          sheet.line({margin_mm, top + row_mm},
                                     {margin_mm + content_width_mm, top + row_mm}, Qt::black, 0.2);
                      }});
    for (const GameResult& game : section.games)
        blocks.push_back(
            {.height = row_mm,
             .repeated_above = header,
             .paint = [columns, cells = table_cells(section, game)](Sheet& sheet, double top) {
                 paint_row(sheet, columns, cells, top, false);
             }});

    blocks.push_back(
        {.height = chart_mm + 3,
         .charts = true,
         .section = index,
         .paint = [&report, index](Sheet& sheet, double top) {
             const Section& shown = report.sections[static_cast<std::size_t>(index)];
             for (const ChartPlacement::Kind kind : chart_kinds) {
                 const bool grades = kind == ChartPlacement::Kind::grades;
                 sheet.text(QRectF(chart_left(kind), top + 3, chart_width_mm, caption_mm),
                            grades ? QStringLiteral("Die Note im Lauf der Zeit")
                                   : QStringLiteral("Richtig je Level und Stufe"),
                            {.points = 11, .bold = true});
                 // The 3 mm are the space above the caption and must equal the offset
                 // lay_out_report uses, or the placements it returns would not match the drawing.
                 const ChartPlacement placed = place_chart(kind, report, index, top + 3);
                 if (grades)
                     paint_grade_chart(sheet, shown, placed);
                 else
                     paint_share_chart(sheet, shown, placed);
             }
         }});
    // Only the class has names here, so a child's section gets no key. Eight names take (8 + 5) /
    // 6 = 2 rows on A4, a block of 2 * 5 + 2 = 12 mm.
    if (const std::vector<std::string> names = line_names(section); !names.empty()) {
        const int per_row = static_cast<int>(content_width_mm / key_entry_mm);
        const int rows = (static_cast<int>(names.size()) + per_row - 1) / per_row;
        blocks.push_back({.height = rows * key_row_mm + 2, .paint = [names](Sheet& sheet, double top) {
                              paint_grade_key(sheet, names, top);
                          }});
    }

    add_knowledge_map(blocks, section);

    if (section.most_wrong.empty()) {
        blocks.push_back(text_block(12, "Keine Aufgabe falsch beantwortet.", {.points = 10}));
        // Without wrong answers there is no list and no worksheet command either, so the section
        // ends here.
        return;
    }
    // The caption stays with the first variant.
    bool first = true;
    for (const WrongVariant& variant : section.most_wrong) {
        const double caption = first ? caption_mm + 3 : 0;
        // One row for the variant and one for each of its latest wrong answers. With three answers
        // the first block is 10 + 4 * 5 + 1 = 31 mm high, the following ones, without the caption,
        // 21 mm.
        const double height = caption + row_mm * static_cast<double>(1 + variant.latest.size()) + 1;
        blocks.push_back({.height = height, .paint = [caption, variant](Sheet& sheet, double top) {
                              // The caption's height serves as the sign for the first variant: it
                              // is 0 for the others.
                              if (caption > 0)
                                  sheet.text(
                                      QRectF(margin_mm, top + 3, content_width_mm, caption_mm),
                                      QStringLiteral("Am häufigsten falsch beantwortet"),
                                      {.points = 11, .bold = true});
                              double y = top + caption;
                              sheet.text(QRectF(margin_mm, y, content_width_mm, row_mm),
                                         q(shown_variant(variant) +
                                           format_text(": %d von %d falsch", variant.wrong,
                                                       variant.asked)),
                                         {.points = 9.5, .bold = true});
                              for (const WrongAnswer& answer : variant.latest) {
                                  y += row_mm;
                                  sheet.text(QRectF(margin_mm + 5, y, content_width_mm - 5, row_mm),
                                             q(answer.question + "   gegeben: " + answer.given +
                                               "   richtig: " + answer.right),
                                             {.points = 8.5});
                              }
                          }});
        first = false;
    }
    // The command stays with the line that says what it makes.
    const std::string command = practice_command(section);
    // The command is empty when none of these variants is one that this program knows; then the
    // sentence above it is left out as well.
    if (command.empty())
        return;
    blocks.push_back(
        {.height = 13, .paint = [command](Sheet& sheet, double top) {
             sheet.text(QRectF(margin_mm, top, content_width_mm, 6),
                        QStringLiteral("Ein Übungsblatt genau dieser Aufgaben:"), {.points = 9.5});
             sheet.text(QRectF(margin_mm + 5, top + 6, content_width_mm - 5, 7), q(command),
                        {.points = 9, .fixed = true});
         }});
}

// The order of the blocks here is the order on the pages. The title and the heading are always
// there, so even a report without sections gives a page.
std::vector<Block> report_blocks(const Report& report) {
    std::vector<Block> blocks;
    blocks.push_back(text_block(10, "KUBOLUX – Bericht", {.points = 18, .bold = true}));
    blocks.push_back(text_block(9, report.heading, {.points = 10, .colour = quiet_colour}));
    for (const std::string& note : report.notes)
        blocks.push_back(text_block(6, "Übergangen: " + note, {.points = 9}));
    if (report.sections.empty())
        blocks.push_back(text_block(10, "Keine Spiele.", {.points = 12}));
    for (int k = 0; k < static_cast<int>(report.sections.size()); ++k)
        add_section(blocks, report, k);
    return blocks;
}

// ---- Placing --------------------------------------------------------------------------------

struct Placed {
    int block;
    int page;
    double top;
};

// Every block whole on a page, from the top down: one that does not fit, and one that wants a
// page of its own, begins the next page, below its repeated block.
std::vector<Placed> place_blocks(const std::vector<Block>& blocks) {
    std::vector<Placed> placed;
    int page = 0;
    double y = margin_mm;
    for (int k = 0; k < static_cast<int>(blocks.size()); ++k) {
        const Block& block = blocks[static_cast<std::size_t>(k)];
        // Stops a block higher than a page from being pushed on for ever: on an empty page it is
        // placed at the top, even if it runs past the bottom. It also keeps a block that wants its
        // own page from leaving an empty one behind.
        const bool page_empty = y <= margin_mm;
        if (!page_empty && (block.own_page || y + block.height > bottom_mm)) {
            ++page;
            y = margin_mm;
            // On A4 a 5 mm row due at 280 would end at 285, beyond 282. It moves to the next page,
            // where the header is placed again at 15 and the row below it at 20. A block that
            // asked for its own page gets nothing above it.
            if (!block.own_page && block.repeated_above >= 0) {
                placed.push_back({block.repeated_above, page, y});
                y += blocks[static_cast<std::size_t>(block.repeated_above)].height;
            }
        }
        placed.push_back({k, page, y});
        y += block.height;
    }
    return placed;
}

// ---- Painting -------------------------------------------------------------------------------

// Paints the placed blocks page by page, on the painter that painter_of gives for each page
// (0, 1, ... in turn).
void paint_pages(const Report& report, double dots_per_inch,
                 const std::function<QPainter&(int page)>& painter_of) {
    const std::vector<Block> blocks = report_blocks(report);
    std::optional<Sheet> sheet;
    int page = -1;
    for (const Placed& where : place_blocks(blocks)) {
        // The page rises by one at a time and at least one block stands on each, so painter_of is
        // called once for each page, in order. The first block always differs from -1 and opens
        // page 0.
        if (where.page != page) {
            page = where.page;
            // painter_of may end the previous page's painter, so the old Sheet must not be used
            // after this call; emplace replaces it before anything more is drawn.
            sheet.emplace(painter_of(page), dots_per_inch);
        }
        blocks[static_cast<std::size_t>(where.block)].paint(*sheet, where.top);
    }
}

} // namespace

// Repeats the building and placing of the blocks without painting any, so the pages and charts can
// be asked for without a painter. For each section the grade chart comes first, then the shares,
// as in chart_kinds.
ReportLayout lay_out_report(const Report& report) {
    const std::vector<Block> blocks = report_blocks(report);
    ReportLayout layout;
    layout.section_pages.resize(report.sections.size());
    for (const Placed& where : place_blocks(blocks)) {
        const Block& block = blocks[static_cast<std::size_t>(where.block)];
        // Pages count from 0, so the highest page plus one is their number.
        layout.pages = std::max(layout.pages, where.page + 1);
        if (block.section < 0)
            continue;
        if (block.charts) {
            for (const ChartPlacement::Kind kind : chart_kinds) {
                ChartPlacement chart = place_chart(kind, report, block.section, where.top + 3);
                chart.page = where.page;
                layout.charts.push_back(std::move(chart));
            }
        } else {
            // A heading block carries its section without the charts flag; its page is where the
            // section begins.
            layout.section_pages[static_cast<std::size_t>(block.section)] = where.page;
        }
    }
    return layout;
}

std::vector<QImage> paint_report_pages(const Report& report, int dots_per_inch) {
    const double dots_per_mm = dots_per_inch / 25.4;
    std::vector<QImage> pages;
    std::unique_ptr<QPainter> painter;
    paint_pages(report, dots_per_inch, [&](int) -> QPainter& {
        // The previous painter must end before the vector grows: growing may move the images, and
        // an active painter would still point to the old place.
        painter.reset();
        // At 100 dots per inch an A4 page comes to 827 by 1169 pixels, rounded to the nearest.
        QImage page(static_cast<int>(std::lround(page_width_mm * dots_per_mm)),
                    static_cast<int>(std::lround(page_height_mm * dots_per_mm)),
                    QImage::Format_RGB32);
        const int dots_per_metre = static_cast<int>(std::lround(dots_per_mm * 1000));
        page.setDotsPerMeterX(dots_per_metre);
        page.setDotsPerMeterY(dots_per_metre);
        // A new QImage has undefined contents, so the paper has to be painted first.
        page.fill(Qt::white);
        pages.push_back(std::move(page));
        painter = std::make_unique<QPainter>(&pages.back());
        return *painter;
    });
    // Ends the painting on the last image before the pages are handed out.
    painter.reset();
    return pages;
}

std::string report_pdf(const Report& report) {
    // Given to the writer and to paint_pages alike. The two must be the same number, or the
    // millimetres would come out at the wrong size on the paper.
    constexpr int resolution = 300;
    return tools::a4_pdf(QStringLiteral("KUBOLUX – Bericht"), QStringLiteral("kubolux-report"),
                         resolution, [&](QPdfWriter& writer, QPainter& painter) {
                             paint_pages(report, resolution, [&](int page) -> QPainter& {
                                 // The writer already begins with a page, so a new one is asked
                                 // for from the second on; otherwise the PDF would open with an
                                 // empty page. The same painter goes on across all pages.
                                 if (page > 0)
                                     writer.newPage();
                                 return painter;
                             });
                         });
}

} // namespace kubolux::report
