// kubolux-make-assets: writes the game's complete data folder (sounds, pictures, picture
// sequences and the counts file) into the folder given as the first argument; with
// "--icon FILE" also the program's icon as PNG. The same program always writes the same bytes.
#include "tools/assets/asset_counts.h"
#include "tools/assets/asset_writer.h"
#include "tools/assets/jingles.h"
#include "tools/assets/pictures.h"
#include "tools/assets/speech.h"
#include "tools/tool_application.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace kubolux::assets;
namespace fs = std::filesystem;

using Job = std::function<void()>;

// The pattern is handed to snprintf as a format string, so it must hold exactly one conversion
// that takes an int. With "warten-%d.wav" and 3 the result is "warten-3.wav". A name of 128
// characters or more would be cut to 127.
std::string numbered(const char* pattern, int number) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// The numbers are written one per line without labels, so only their position tells them apart.
// Reordering the array changes the meaning of the file, and start_sound_count fills the first two
// lines on purpose of that layout.
std::string counts_text() {
    const int counts[] = {start_sound_count, start_sound_count, champion_count,
                          ending_count,      done_count,        keep_it_up_count,
                          game_over_count,   right_count,       wait_count,
                          well_count,        wrong_count,       reward_picture_count};
    std::string text;
    for (const int count : counts)
        text += std::to_string(count) + "\n";
    return text;
}

// Every file as one job; jobs share nothing but read-only inputs, so any order gives the same
// files.
std::vector<Job> list_jobs(const fs::path& out, const SpeechBank& speech) {
    std::vector<Job> jobs;
    // Calling this only queues work: the samples are made and written when the job runs. The
    // queued lambda owns its path and maker, so it stays valid after this helper and the
    // function's locals are gone.
    auto sound = [&](fs::path path, std::function<std::vector<float>()> make) {
        jobs.push_back([path = std::move(path), make = std::move(make)] {
            write_wav(make(), sample_rate, path);
        });
    };
    const fs::path sounds = out / "sound";
    for (int i = 1; i <= start_sound_count; ++i)
        sound(sounds / "ANFANG" / numbered("ANFANG-%d.wav", i),
              [i] { return make_start_sound(i); });
    // The index is captured by value because the loop variable no longer exists when the job runs.
    // The speech bank is captured by reference, so it must outlive every job. Numbering starts at
    // 0 here, but at 1 for the opening jingles above.
    for (int i = 0; i < right_count; ++i)
        sound(sounds / "RIGHT" / numbered("right-%d.wav", i),
              [i, &speech] { return make_right_sound(i, speech); });
    for (int i = 0; i < wrong_count; ++i)
        sound(sounds / "WRONG" / numbered("wrong-%d.wav", i),
              [i, &speech] { return make_wrong_sound(i, speech); });
    for (int i = 0; i < keep_it_up_count; ++i)
        sound(sounds / "WEIERSO" / numbered("weiterso-%d.wav", i),
              [i, &speech] { return make_keep_it_up_sound(i, speech); });
    for (int i = 0; i < game_over_count; ++i)
        sound(sounds / "OVER" / numbered("over-%d.wav", i),
              [i, &speech] { return make_game_over_sound(i, speech); });
    for (int i = 0; i < champion_count; ++i)
        sound(sounds / "CHAMPION" / numbered("champion-%d.wav", i),
              [i, &speech] { return make_champion_sound(i, speech); });
    sound(sounds / "CHAMPION" / "champion-a1.wav", [] { return make_champion_fanfare(); });
    for (int i = 1; i <= done_count; ++i)
        sound(sounds / "GESCHAFFT" / numbered("geschafft%d.wav", i),
              [i, &speech] { return make_done_sound(i, speech); });
    // The bound is the last file number, not a count, so the loop writes ending_file_last + 1
    // files, starting with ENDE-0.wav.
    for (int i = 0; i <= ending_file_last; ++i)
        sound(sounds / "ENDE" / numbered("ENDE-%d.wav", i), [i] { return make_ending_sound(i); });
    for (int i = 1; i <= wait_file_count; ++i)
        sound(sounds / numbered("warten-%d.wav", i), [i] { return make_wait_sound(i); });
    // The folder path is copied into the job, since the local variable ends with this function.
    jobs.push_back([sounds] { write_text(counts_text(), sounds / "soundparameter.txt"); });

    const fs::path avatars = out / "avatar";
    jobs.push_back([avatars] { write_bmp(make_logo(), avatars / "logo_14.bmp"); });
    for (int i = 1; i <= avatar_count; ++i)
        jobs.push_back(
            [avatars, i] { write_bmp(make_avatar(i), avatars / numbered("videob_%d.bmp", i)); });

    const fs::path rewards = out / "Bilder";
    for (int i = 1; i <= reward_picture_count; ++i)
        jobs.push_back([rewards, i] {
            write_jpeg(make_reward_picture(i), rewards / numbered("videob_%d.jpg", i), 88);
        });
    jobs.push_back([rewards] { write_bmp(make_ghost(), rewards / "geist.bmp"); });

    const fs::path champions = out / "champion";
    for (int i = 0; i < champion_count; ++i)
        jobs.push_back([champions, i] {
            write_bmp(make_champion_picture(i), champions / numbered("videob_%d.bmp", i));
        });

    for (int video = 1; video <= video_count; ++video) {
        const fs::path folder = out / numbered("video_%d", video);
        // The poster takes number 0 and the frames start at 1, so both share the folder and the
        // name pattern without overwriting each other.
        jobs.push_back([folder, video] {
            write_jpeg(make_video_poster(video), folder / "videob_0.jpg", 88);
            write_text(std::to_string(frames_per_video), folder / "obj-anz.txt");
            write_wav(make_video_sound(video), sample_rate, folder / "sound.wav");
        });
        // Frames in groups of ten: few enough jobs, many enough to share the work evenly.
        for (int first = 1; first <= frames_per_video; first += 10)
            jobs.push_back([folder, video, first] {
                // The last group may be short. With 25 frames the groups would be 1 to 10, 11 to
                // 20 and 21 to 25, where min() cuts 30 down to 25.
                const int last = std::min(first + 9, frames_per_video);
                for (int frame = first; frame <= last; ++frame)
                    write_jpeg(make_video_frame(video, frame),
                               folder / numbered("videob_%d.jpg", frame), 80);
            });
    }
    return jobs;
}

// These must cover the folders that list_jobs writes into, because the jobs themselves create
// none. "sound" has no entry of its own although files go straight into it; it comes into being as
// the parent of the eight folders below.
std::vector<fs::path> list_folders(const fs::path& out) {
    std::vector<fs::path> folders;
    for (const char* name :
         {"ANFANG", "RIGHT", "WRONG", "WEIERSO", "OVER", "CHAMPION", "GESCHAFFT", "ENDE"})
        folders.push_back(out / "sound" / name);
    for (const char* name : {"avatar", "Bilder", "champion"})
        folders.push_back(out / name);
    for (int video = 1; video <= video_count; ++video)
        folders.push_back(out / numbered("video_%d", video));
    return folders;
}

// Runs the jobs on all cores; returns false after reporting the first failure.
bool run_jobs(const std::vector<Job>& jobs) {
    // Handing out indices through one atomic counter gives each job to exactly one thread, without
    // a lock.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    auto work = [&] {
        // An index is claimed first and checked afterwards. After a failure the other threads
        // finish the job they are in, then stop, so the remaining jobs are left undone.
        for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
            try {
                jobs[i]();
            } catch (const std::exception& error) {
                const std::lock_guard lock(report);
                // exchange() returns the old value, so only the first failing job prints its
                // message; later failures stay silent.
                if (!failed.exchange(true))
                    std::fprintf(stderr, "kubolux-make-assets: %s\n", error.what());
            }
        }
    };
    // hardware_concurrency() may return 0 when the number is unknown; max() then leaves one
    // worker. The calling thread is itself a worker, so the loop below starts one thread fewer:
    // with 8 cores, 7 threads plus this one.
    const unsigned count = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < count; ++i)
        threads.emplace_back(work);
    work();
    // All threads must be joined before returning, because they use this function's local counter,
    // flag and mutex by reference.
    for (std::thread& thread : threads)
        thread.join();
    return !failed;
}

int usage() {
    std::fprintf(stderr, "usage: kubolux-make-assets OUTPUT_FOLDER [--icon ICON.png]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Either the folder alone or the folder with both icon arguments is accepted. Testing the
    // count first makes it valid to read argv[2] below.
    if (argc != 2 && argc != 4)
        return usage();
    if (argc == 4 && std::string(argv[2]) != "--icon")
        return usage();
    // Painting needs no screen.
    const kubolux::tools::ToolApplication application("kubolux-make-assets", argc, argv);

    const fs::path out = argv[1];
    try {
        // Folders are made here, before any worker starts, so that the jobs can write in any
        // order.
        for (const fs::path& folder : list_folders(out))
            make_folder(folder);
        if (argc == 4) {
            const fs::path icon = argv[3];
            // A bare file name such as "icon.png" has an empty parent path, and then there is no
            // folder to make.
            if (icon.has_parent_path())
                make_folder(icon.parent_path());
            write_png(make_icon(), icon);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kubolux-make-assets: %s\n", error.what());
        return 1;
    }
    // Speaking the words comes after the folder step, so an unusable output path ends the program
    // before that work. The bank is const and shared by all workers, and it lives until run_jobs
    // has joined them.
    const SpeechBank speech(spoken_words(), sample_rate);
    return run_jobs(list_jobs(out, speech)) ? 0 : 1;
}
