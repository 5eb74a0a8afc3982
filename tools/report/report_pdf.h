// The report on A4 pages: each section on pages of its own with its table of games, the chart of
// the grades over time, the bars of the share right per level and difficulty and the variants
// answered wrong most often; made as a PDF or painted on page images.
#pragma once

#include "tools/report/report.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <string>
#include <vector>

namespace kubolux::report {

inline constexpr double page_width_mm = 210.0;
inline constexpr double page_height_mm = 297.0;
// The ink of the charts: the bars, and the line of a child's grades (the first child's, or the
// one child's, in grade_colour; on the class's page each child's line in a colour of its own,
// as far as they go round).
inline constexpr QRgb bar_colour = 0xFF3C8CDC;
inline constexpr QRgb grade_colour = 0xFFE6781E;
QRgb grade_line_colour(int line);
// A variant's box on the map: grey not yet practised, amber practising, green known.
QRgb mastery_colour(Mastery mastery);

// Where a chart stands on its page, in millimetres from the page's top left, and where it puts
// what it shows.
struct ChartPlacement {
    enum class Kind { grades, shares };
    Kind kind = Kind::grades;
    int section = 0; // of the report's sections
    int page = 0;
    QRectF plot; // the area inside the axes; the top stands for grade 1 or 100 %
    // Grades: a point a game that has a grade point, in the order they were played, and the
    // line (the child) of each: 0 for a child's own page, on the class's page the child's
    // place among the section's names. Shares: a bar a level and difficulty, in the section's
    // order.
    std::vector<QPointF> points;
    std::vector<int> lines;
    std::vector<QRectF> bars;
};

struct ReportLayout {
    int pages = 0;
    std::vector<int> section_pages; // the page each section starts on
    std::vector<ChartPlacement> charts;
};

// Where everything of the report stands; painting puts it there.
ReportLayout lay_out_report(const Report& report);
// The pages as images at `dots_per_inch`.
std::vector<QImage> paint_report_pages(const Report& report, int dots_per_inch);
// The report as the bytes of a PDF file, made in memory.
std::string report_pdf(const Report& report);

} // namespace kubolux::report
