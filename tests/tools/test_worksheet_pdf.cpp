// The printable worksheet: the PDF file and its pages, the drawings where their tasks stand, and
// paths that cannot be written.
#include "tasks/task_generator.h"
#include "test_support.h"
#include "tools/task_preview/task_preview.h"
#include "tools/task_preview/worksheet_pdf.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

namespace kubolux {
namespace {

using testing::file_names;
using testing::TempFolder;

int run_tool(const std::vector<std::string>& arguments, std::string* err = nullptr) {
    std::ostringstream out, errors;
    const int status = task_preview::run_task_preview(arguments, out, errors);
    if (err != nullptr)
        *err = errors.str();
    return status;
}

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Pages of the PDF: its page objects, "/Type /Page" but not "/Type /Pages".
int pdf_pages(const std::string& bytes) {
    int pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1))
        pages += bytes.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

bool holds_colour(const QImage& page, const QRectF& area, QRgb colour) {
    const QRect pixels = area.toAlignedRect().intersected(page.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if ((page.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// The tasks and pages a request gives, as the tool makes them.
struct Sheet {
    task_preview::Request request;
    std::vector<task_preview::PreviewTask> tasks;
    task_preview::SheetLayout layout;
    std::vector<QImage> pages;
};

Sheet sheet_of(int level, int difficulty, int count, std::uint32_t seed) {
    Sheet sheet;
    sheet.request.level = level;
    sheet.request.difficulty = difficulty;
    sheet.request.count = count;
    sheet.request.seed = seed;
    Tables tables;
    reset_variant_tables(tables);
    sheet.tasks = task_preview::preview_tasks(sheet.request, tables, seed, true);
    sheet.pages = task_preview::paint_sheet_pages(sheet.request, sheet.tasks, 100, &sheet.layout);
    return sheet;
}

TEST(WorksheetPdf, ACountingSheetShowsTheDotsOfEveryTaskOnItsPageAndEndsWithTheKey) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "blatt.pdf";
    ASSERT_EQ(run_tool({"--level", "1", "--difficulty", "1", "--count", "12", "--seed", "7",
                        "--pdf", file.string()}),
              0);
    const std::string bytes = file_bytes(file);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);

    const Sheet sheet = sheet_of(1, 1, 12, 7);
    EXPECT_EQ(pdf_pages(bytes), sheet.layout.pages);
    ASSERT_EQ(static_cast<int>(sheet.pages.size()), sheet.layout.pages);
    ASSERT_EQ(sheet.layout.tasks.size(), 12u);
    int last_task_page = 0;
    for (const task_preview::TaskPlacement& task : sheet.layout.tasks) {
        ASSERT_FALSE(task.drawing.isEmpty());
        EXPECT_TRUE(holds_colour(sheet.pages[static_cast<std::size_t>(task.page)], task.drawing,
                                 qRgb(0, 0, 255)));
        // No task is split across pages.
        EXPECT_LE(task.block.bottom(), sheet.pages[0].height());
        last_task_page = std::max(last_task_page, task.page);
    }
    // The key has a page of its own after the tasks.
    EXPECT_EQ(sheet.layout.pages, last_task_page + 2);
}

// Level 12 draws wheels, die nets, grids and cube blocks: each lands on the page of its task,
// and the key names every answer.
TEST(WorksheetPdf, ALevelTwelveSheetShowsEveryDrawingWhereItsTaskStands) {
    const Sheet sheet = sheet_of(12, 2, 24, 12);
    ASSERT_EQ(sheet.layout.tasks.size(), 24u);
    int drawings = 0;
    for (std::size_t k = 0; k < sheet.tasks.size(); ++k) {
        const LineList& drawing = sheet.tasks[k].drawing;
        const task_preview::TaskPlacement& placed = sheet.layout.tasks[k];
        if (drawing.empty()) {
            EXPECT_TRUE(placed.drawing.isEmpty()) << k;
            continue;
        }
        ++drawings;
        // A colour of the drawing other than white shows inside its place on its page.
        Rgb colour = 0xFFFFFF;
        for (const Stroke& stroke : drawing.strokes())
            if (colour == 0xFFFFFF)
                colour = stroke.colour;
        EXPECT_TRUE(holds_colour(sheet.pages[static_cast<std::size_t>(placed.page)], placed.drawing,
                                 qRgb(red_of(colour), green_of(colour), blue_of(colour))))
            << k;
    }
    EXPECT_GT(drawings, 0);
    EXPECT_GE(sheet.layout.pages, 3); // 24 tasks with pictures and the key
}

// The figures, solids and boards go into the PDF as vector lines from their line lists, not as
// pictures, so they print sharp at any size; on the page each shows its black lines and its
// dashed hidden edges where its task stands.
TEST(WorksheetPdf, FiguresArePrintedAsVectorsWhereTheirTasksStand) {
    for (const int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        const TempFolder folder;
        const std::filesystem::path file = folder.path() / "blatt.pdf";
        ASSERT_EQ(run_tool({"--level", "11", "--difficulty", std::to_string(difficulty), "--count",
                            "12", "--seed", "4", "--pdf", file.string()}),
                  0);
        EXPECT_EQ(file_bytes(file).find("/Subtype /Image"), std::string::npos) << "a picture";

        const Sheet sheet = sheet_of(11, difficulty, 12, 4);
        bool hidden_edge_seen = false;
        for (std::size_t k = 0; k < sheet.tasks.size(); ++k) {
            const task_preview::TaskPlacement& placed = sheet.layout.tasks[k];
            ASSERT_FALSE(placed.drawing.isEmpty()) << k;
            const QImage& page = sheet.pages[static_cast<std::size_t>(placed.page)];
            EXPECT_TRUE(holds_colour(page, placed.drawing, qRgb(0, 0, 0))) << k;
            hidden_edge_seen = hidden_edge_seen || holds_colour(page, placed.drawing,
                                                                qRgb(red_of(hidden_edge_colour),
                                                                     green_of(hidden_edge_colour),
                                                                     blue_of(hidden_edge_colour)));
        }
        EXPECT_EQ(hidden_edge_seen, difficulty != 3) << "the solids' hidden edges";
    }
}

TEST(WorksheetPdf, TheSameSeedGivesTheSameSheet) {
    const Sheet first = sheet_of(4, 2, 10, 99);
    const Sheet second = sheet_of(4, 2, 10, 99);
    ASSERT_EQ(first.pages.size(), second.pages.size());
    for (std::size_t k = 0; k < first.pages.size(); ++k)
        EXPECT_EQ(first.pages[k], second.pages[k]) << k;
}

// The lines of a worksheet from its "Lösungen" line on, with runs of white space made one space,
// page breaks and empty lines left out: the key as a reader reads it.
std::vector<std::string> key_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool in_key = false;
    for (std::string line; std::getline(in, line);) {
        std::string plain;
        for (const char c : line)
            if (c == ' ' || c == '\t' || c == '\f') {
                if (!plain.empty() && plain.back() != ' ')
                    plain += ' ';
            } else {
                plain += c;
            }
        while (!plain.empty() && plain.back() == ' ')
            plain.pop_back();
        in_key = in_key || plain == "Lösungen";
        if (in_key && !plain.empty())
            lines.push_back(plain);
    }
    return lines;
}

// The text of a PDF file as poppler's pdftotext reads it, laid out as on the page.
std::string pdf_text(const std::filesystem::path& file) {
    const std::string command = "pdftotext -layout '" + file.string() + "' - 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, read);
    pclose(pipe);
    return text;
}

// The key on paper says what the text sheet of the same seed says, in the same order: numbers,
// pairs, signs and figures.
TEST(WorksheetPdf, TheKeyOnPaperIsTheKeyOfTheTextSheet) {
    struct Case {
        const char* level;
        const char* difficulty;
        const char* seed;
    };
    for (const Case& c : {Case{"5", "1", "3"}, Case{"7", "2", "2"}, Case{"8", "3", "2"},
                          Case{"10", "3", "2"}, Case{"11", "1", "2"}, Case{"12", "2", "4"}}) {
        SCOPED_TRACE(std::string(c.level) + "/" + c.difficulty);
        const std::vector<std::string> sheet = {"--level", c.level, "--difficulty", c.difficulty,
                                                "--count", "8", "--seed", c.seed};
        const TempFolder folder;
        const std::filesystem::path file = folder.path() / "blatt.pdf";
        std::vector<std::string> pdf = sheet;
        pdf.insert(pdf.end(), {"--pdf", file.string()});
        ASSERT_EQ(run_tool(pdf), 0);

        std::ostringstream text, errors;
        ASSERT_EQ(task_preview::run_task_preview(sheet, text, errors), 0);
        const std::vector<std::string> key = key_lines(text.str());
        ASSERT_EQ(key.size(), 9u) << "the heading and eight answers";
        EXPECT_EQ(key_lines(pdf_text(file)), key);
    }
}

TEST(WorksheetPdf, APathThatCannotBeWrittenGivesStatusTwoAndLeavesNoFile) {
    const TempFolder folder;
    const std::filesystem::path missing = folder.path() / "nicht-da" / "blatt.pdf";
    const std::filesystem::path cases[] = {folder.path(), missing};
    for (const std::filesystem::path& path : cases) {
        SCOPED_TRACE(path.string());
        std::string err;
        EXPECT_EQ(run_tool({"--level", "3", "--difficulty", "1", "--pdf", path.string()}, &err), 2);
        EXPECT_NE(err.find("kubolux-tasks: "), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// The sheet on a full disk, or where a link, a FIFO or a device stands: status 2, the reason,
// and whatever stood there before stays as it was.
TEST(WorksheetPdf, ASheetThatCannotBeWrittenLeavesTheOldOneAndSaysWhy) {
    namespace fs = std::filesystem;
    struct Row {
        const char* name;
        std::function<void(const fs::path& file)> make;
        const char* reason;
        bool full_disk = false;
    };
    const Row rows[] = {
        {"a full disk",
         [](const fs::path& file) { std::ofstream(file, std::ios::binary) << "the old sheet"; },
         "Die Datei wird zu groß", true},
        {"a symbolic link",
         [](const fs::path& file) {
             std::ofstream(file.parent_path() / "elsewhere.pdf") << "the old sheet";
             fs::create_symlink("elsewhere.pdf", file);
         },
         "Dort steht eine symbolische Verknüpfung, keine Datei"},
        {"a FIFO", [](const fs::path& file) { mkfifo(file.c_str(), 0600); },
         "Dort steht eine Pipe (FIFO), keine Datei"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder folder;
        const fs::path file = folder.path() / "blatt.pdf";
        row.make(file);
        const auto type = fs::symlink_status(file).type();
        const auto names = file_names(folder.path());
        std::string err;
        {
            std::optional<testing::FileSizeLimit> full;
            if (row.full_disk)
                full.emplace(4096);
            EXPECT_EQ(run_tool({"--level", "3", "--difficulty", "1", "--pdf", file.string()}, &err),
                      task_preview::write_error);
        }
        EXPECT_EQ(err, "kubolux-tasks: Die Datei „" + file.string() +
                           "“ konnte nicht gespeichert werden: " + row.reason + "\n");
        EXPECT_EQ(fs::symlink_status(file).type(), type);
        if (type != fs::file_type::fifo) {
            EXPECT_EQ(file_bytes(file), "the old sheet");
        }
        EXPECT_EQ(file_names(folder.path()), names); // no temporary is left beside it
    }
}

TEST(WorksheetPdf, ADashWritesTheSheetToStandardOutput) {
    std::ostringstream out, err;
    const std::vector<std::string> arguments = {"--code", "1101", "--pdf", "-"};
    ASSERT_EQ(task_preview::run_task_preview(arguments, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str().rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdf_pages(out.str()), 2);
    EXPECT_FALSE(std::filesystem::exists("-"));
}

} // namespace
} // namespace kubolux
