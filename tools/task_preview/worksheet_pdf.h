// The printable worksheet: the tasks of a game with their drawings and tick boxes, laid out on
// A4 pages, and an answer key on the last page; made as a PDF or painted on page images.
#pragma once

#include "tools/task_preview/task_preview.h"

#include <QImage>
#include <QRectF>

#include <string>
#include <vector>

namespace kubolux::task_preview {

// Where one task stands: its page (0-based) and, in page pixels, its block and its drawing.
struct TaskPlacement {
    int page = 0;
    QRectF block;
    QRectF drawing; // empty when the task drew nothing
};

struct SheetLayout {
    int pages = 0; // the answer key's page included, the last
    std::vector<TaskPlacement> tasks;
};

// Paints the sheet on page images of A4 at `dots_per_inch`; fills `layout` when given.
std::vector<QImage> paint_sheet_pages(const Request& request, const std::vector<PreviewTask>& tasks,
                                      int dots_per_inch, SheetLayout* layout = nullptr);

// The sheet as the bytes of a PDF file, made in memory.
std::string sheet_pdf(const Request& request, const std::vector<PreviewTask>& tasks);

} // namespace kubolux::task_preview
