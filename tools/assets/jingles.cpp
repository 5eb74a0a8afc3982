// The jingles as short melodies in major keys. Each kind has its own shape and colour so that a
// child learns them apart: praise rises on bells, "try again" falls softly on a flute, fanfares
// are brass, endings close on the key note.
//
// Sections: melody helpers, word tables, one routine per kind, the picture sequences' sounds.
#include "tools/assets/jingles.h"

#include "tools/assets/asset_counts.h"
#include "tools/assets/synth.h"

#include <array>
#include <initializer_list>

namespace kubolux::assets {

namespace {

// ---- melody helpers ------------------------------------------------------------------------

constexpr int rest = 100;
// Passed to every finish call in these routines. It is shorter than the 2.4 s of a picture
// sequence (60 frames at 25 a second), so keep the notes of a new melody within it.
constexpr double longest_sound = 2.0; // seconds

// Lengths are in beats and become seconds only in play_line, so one melody can be played at any
// tempo. Degrees above 8 go on into the next octave: 10 is the third above it.
struct Step {
    int degree; // of the major scale, 1 = key note; `rest` for silence
    double beats;
};

// Plays the steps one after another from `start`; returns the time after the last step.
double play_line(SoundTrack& track, int key, double beat, double start,
                 std::initializer_list<Step> steps, const Timbre& timbre, double loudness) {
    // Each note sounds for 0.9 of its step, and the gap keeps repeated notes apart, while the time
    // moves on by the whole step. With a beat of 0.28, the steps {5, 0.5} and {8, 1.0} start at 0
    // and 0.14 s, and 0.42 is returned. Callers use that time to place the closing note, chord and
    // bass together.
    double time = start;
    for (const Step& step : steps) {
        const double length = step.beats * beat;
        if (step.degree != rest)
            track.add_note(time, length * 0.9, note_frequency(major_degree_note(key, step.degree)),
                           loudness, timbre);
        time += length;
    }
    return time;
}

void play_chord(SoundTrack& track, int key, double start, double length,
                std::initializer_list<int> degrees, const Timbre& timbre, double loudness) {
    // All notes start together, each at the full loudness given, so their levels add up. That is
    // why the callers pass much less here than for a melody, 0.15 to 0.2.
    for (const int degree : degrees)
        track.add_note(start, length, note_frequency(major_degree_note(key, degree)), loudness,
                       timbre);
}

// A twinkle of quiet high bell notes, the "sparkle" after praise.
void add_sparkle(SoundTrack& track, int key, double start, std::initializer_list<int> degrees) {
    // The spacing is fixed in seconds and does not follow the jingle's beat. Four degrees start
    // within 0.18 s, an octave above the key passed in.
    double time = start;
    for (const int degree : degrees) {
        track.add_note(time, 0.05, note_frequency(major_degree_note(key + 12, degree)), 0.12,
                       bell_timbre());
        time += 0.06;
    }
}

// The jingle with a spoken word laid over it from `word_start`; the jingle steps back so the
// word stays clear. Without a voice the jingle alone, levelled the same way.
std::vector<float> finish_with_word(const SoundTrack& jingle, const std::vector<float>& word,
                                    double word_start) {
    if (word.empty())
        return jingle.finish(longest_sound);
    // The mix takes the jingle's rate, since the jingle's samples go into it unchanged in time.
    SoundTrack mixed(jingle.rate());
    // The jingle is finished to plain samples at the lower level 0.4, then the word is added at
    // 0.8, and the sum is finished once more. Both parts thus share one last levelling and one
    // length limit, and word_start counts from the start of the jingle.
    mixed.add_samples(0.0, jingle.finish(longest_sound, 0.4), 1.0);
    mixed.add_samples(word_start, word, 0.8);
    return mixed.finish(longest_sound);
}

// ---- word tables ---------------------------------------------------------------------------

constexpr std::array<const char*, 6> right_words = {"Richtig!", "Super!",  "Prima!",
                                                    "Toll!",    "Klasse!", "Sehr gut!"};
constexpr std::array<const char*, 4> wrong_words = {"Hoppla!", "Noch mal!", "Schau noch mal!",
                                                    "Versuch es noch mal!"};
constexpr std::array<const char*, 3> keep_it_up_words = {"Weiter so!", "Gut gemacht!",
                                                         "Mach weiter so!"};
constexpr std::array<const char*, 3> game_over_words = {"Schade!", "Vorbei!",
                                                        "Bis zum nächsten Mal!"};
constexpr std::array<const char*, 3> champion_words = {"Super!", "Spitze!", "Klasse!"};
// Five words serve the ten "done" sounds, so each is heard twice. The sounds n and n + 5 share a
// word but differ in timbre, because one number is even and the other odd.
constexpr std::array<const char*, 5> done_words = {"Geschafft!", "Du hast es geschafft!",
                                                   "Super, geschafft!", "Geschafft, prima!",
                                                   "Toll, geschafft!"};

// The remainder keeps the index inside the table for numbers beyond its end. Numbers are used as
// they come: with six words, 1 picks the second entry and 6 wraps round to the first.
std::string word_of(const char* const* table, std::size_t count, int number) {
    return table[static_cast<std::size_t>(number) % count];
}

// Takes the table's length from its type, so adding a word needs no change at the calls.
template <std::size_t count>
std::string word_of(const std::array<const char*, count>& table, int number) {
    return word_of(table.data(), count, number);
}

} // namespace

// Gathers the entries of all six tables, 24 in total. "Super!" and "Klasse!" stand in two tables
// and so appear twice. A new table must be added here too, or its words are missing from the list.
std::vector<std::string> spoken_words() {
    std::vector<std::string> words;
    auto add = [&](const auto& table) { words.insert(words.end(), table.begin(), table.end()); };
    add(right_words);
    add(wrong_words);
    add(keep_it_up_words);
    add(game_over_words);
    add(champion_words);
    add(done_words);
    return words;
}

// ---- opening jingles -----------------------------------------------------------------------

std::vector<float> make_start_sound(int number) {
    static constexpr std::array<int, 5> keys = {72, 74, 76, 77, 79};
    // Numbers 1 to 10 run through the five melodies twice. The second round, 6 to 10, is told
    // apart by its bells and its faster beat.
    const int variant = (number - 1) % 5;
    const bool bells = (number - 1) / 5 == 1;
    // Steps of 3 round the five keys visit each of them once: numbers 1 to 5 give 77, 74, 79, 76
    // and 72. Neighbouring numbers therefore differ in key as well as in melody, while n and n + 5
    // share both.
    const int key = keys[static_cast<std::size_t>((number * 3) % 5)];
    // The tempo rises with the number, from 156 beats a minute for 1 to 210 for 10, so the beat
    // shrinks from about 0.38 to 0.29 s.
    const double beat = 60.0 / (150.0 + 6.0 * number);
    const Timbre voice = bells ? bell_timbre() : marimba_timbre();
    SoundTrack track(sample_rate);
    double end = 0.0;
    // Each opening phrase stops before its final octave and hands its end time on, so that one
    // common close fits all five although they last 1.5 or 2 beats.
    switch (variant) {
    case 0:
        end = play_line(track, key, beat, 0.0, {{1, 0.5}, {3, 0.5}, {5, 0.5}}, voice, 0.5);
        break;
    case 1:
        end =
            play_line(track, key, beat, 0.0, {{5, 0.5}, {5, 0.5}, {6, 0.5}, {5, 0.5}}, voice, 0.5);
        break;
    case 2:
        end = play_line(track, key, beat, 0.0,
                        {{1, 0.25}, {2, 0.25}, {3, 0.25}, {4, 0.25}, {5, 0.5}}, voice, 0.5);
        break;
    case 3:
        end =
            play_line(track, key, beat, 0.0, {{8, 0.5}, {5, 0.5}, {6, 0.5}, {7, 0.5}}, voice, 0.5);
        break;
    default:
        end =
            play_line(track, key, beat, 0.0, {{3, 0.5}, {5, 0.5}, {3, 0.5}, {5, 0.5}}, voice, 0.5);
        break;
    }
    // Land on the octave over a full chord and a bass note.
    play_line(track, key, beat, end, {{8, 1.5}}, voice, 0.6);
    // The chord lies an octave below the melody. Its 1.4 beats roughly match the closing note,
    // which sounds for 1.5 * 0.9 = 1.35 beats.
    play_chord(track, key - 12, end, beat * 1.4, {1, 3, 5}, flute_timbre(), 0.15);
    // The bass plays the key note two octaves down at both ends of the jingle, first under the
    // opening and then under the close.
    track.add_note(0.0, beat * 0.9, note_frequency(key - 24), 0.3, bass_timbre());
    track.add_note(end, beat * 1.4, note_frequency(key - 24), 0.35, bass_timbre());
    return track.finish(longest_sound);
}

// ---- praise for a right answer -------------------------------------------------------------

std::vector<float> make_right_sound(int number, const SpeechBank& speech) {
    // The key follows the remainder by 3, the melody and the word the remainder by 6. Number 1
    // gives key 74, the run 1 3 5 8 and "Super!"; number 4 has the same key with another melody
    // and word.
    const int key = 72 + (number % 3) * 2;
    const double beat = 0.28;
    const Timbre voice = bell_timbre();
    SoundTrack track(sample_rate);
    double end = 0.0;
    switch (number % 6) {
    case 0:
        end = play_line(track, key, beat, 0.0, {{5, 0.5}, {8, 1.0}}, voice, 0.5);
        break;
    case 1:
        end = play_line(track, key, beat, 0.0, {{1, 0.25}, {3, 0.25}, {5, 0.25}, {8, 1.0}}, voice,
                        0.5);
        break;
    case 2:
        end = play_line(track, key, beat, 0.0, {{3, 0.5}, {5, 0.5}, {8, 1.0}}, voice, 0.5);
        break;
    case 3:
        end = play_line(track, key, beat, 0.0, {{5, 0.25}, {6, 0.25}, {7, 0.25}, {8, 1.0}}, voice,
                        0.5);
        break;
    case 4:
        end = play_line(track, key, beat, 0.0, {{1, 0.33}, {5, 0.33}, {8, 1.0}}, voice, 0.5);
        break;
    default:
        end = play_line(track, key, beat, 0.0, {{8, 0.5}, {10, 1.0}}, voice, 0.5);
        break;
    }
    // Each melody above ends on a note of one beat, so starting 0.6 beats before the end brings
    // the sparkle in 0.4 beats, or 0.11 s, into that note. A last note of another length would
    // shift this.
    add_sparkle(track, key, end - beat * 0.6, {8, 10, 12, 15});
    return finish_with_word(track, speech.word(word_of(right_words, number)), 0.2);
}

// ---- gentle "try again" --------------------------------------------------------------------

std::vector<float> make_wrong_sound(int number, const SpeechBank& speech) {
    // Lower, slower and a little quieter than the praise: keys 65 and 67, a beat of 0.42 s and a
    // loudness of 0.45.
    const int key = 65 + (number % 2) * 2;
    const double beat = 0.42;
    const Timbre voice = flute_timbre();
    SoundTrack track(sample_rate);
    // All four phrases step downwards and rest longest on their last note, the key note or the
    // third. Their end times are not needed, because the low note below starts with them at 0.
    switch (number % 4) {
    case 0:
        play_line(track, key, beat, 0.0, {{3, 0.6}, {1, 1.2}}, voice, 0.45);
        break;
    case 1:
        play_line(track, key, beat, 0.0, {{5, 0.5}, {4, 0.5}, {3, 1.2}}, voice, 0.45);
        break;
    case 2:
        play_line(track, key, beat, 0.0, {{3, 0.5}, {2, 0.5}, {1, 1.2}}, voice, 0.45);
        break;
    default:
        play_line(track, key, beat, 0.0, {{5, 0.6}, {3, 1.2}}, voice, 0.45);
        break;
    }
    // A soft low note underneath keeps it warm rather than sad.
    track.add_note(0.0, beat * 1.6, note_frequency(key - 12), 0.2, flute_timbre());
    return finish_with_word(track, speech.word(word_of(wrong_words, number)), 0.15);
}

// ---- "keep it up" --------------------------------------------------------------------------

std::vector<float> make_keep_it_up_sound(int number, const SpeechBank& speech) {
    // The three keys are 69, 71 and 73, and number 3 falls back to 69 with the last of the three
    // phrases. Each phrase takes two beats, so the closing octave falls at 0.52 s in all of them.
    const int key = 69 + (number % 3) * 2;
    const double beat = 0.26;
    const Timbre voice = marimba_timbre();
    SoundTrack track(sample_rate);
    double end = 0.0;
    if (number % 3 == 1)
        end =
            play_line(track, key, beat, 0.0, {{5, 0.5}, {3, 0.5}, {5, 0.5}, {6, 0.5}}, voice, 0.5);
    else if (number % 3 == 2)
        end =
            play_line(track, key, beat, 0.0, {{1, 0.5}, {1, 0.5}, {5, 0.5}, {5, 0.5}}, voice, 0.5);
    else
        end =
            play_line(track, key, beat, 0.0, {{1, 0.5}, {3, 0.5}, {5, 0.5}, {3, 0.5}}, voice, 0.5);
    play_line(track, key, beat, end, {{8, 1.2}}, voice, 0.55);
    track.add_note(0.0, beat, note_frequency(key - 24), 0.3, bass_timbre());
    // The bass moves up to the fifth, 7 semitones above its first note, instead of returning to
    // the key note. The endings do the opposite and go from the fifth to the key note, which makes
    // this one sound unfinished, as if the game goes on.
    track.add_note(end, beat, note_frequency(key - 17), 0.3, bass_timbre());
    return finish_with_word(track, speech.word(word_of(keep_it_up_words, number)), 0.25);
}

// ---- the game is over ----------------------------------------------------------------------

std::vector<float> make_game_over_sound(int number, const SpeechBank& speech) {
    // Only the key (64, 67 or 70) and the word change with the number; the falling melody 8 5 3 1
    // is the same for all.
    const int key = 64 + (number % 3) * 3;
    const double beat = 0.34;
    SoundTrack track(sample_rate);
    const double end =
        play_line(track, key, beat, 0.0, {{8, 0.5}, {5, 0.5}, {3, 0.5}}, flute_timbre(), 0.45);
    play_line(track, key, beat, end, {{1, 1.6}}, flute_timbre(), 0.45);
    // Chord and bass enter with the last note, at 1.5 beats or 0.51 s, and are given the same 1.6
    // beats.
    play_chord(track, key - 12, end, beat * 1.6, {1, 3, 5}, bell_timbre(), 0.2);
    track.add_note(end, beat * 1.6, note_frequency(key - 24), 0.3, bass_timbre());
    return finish_with_word(track, speech.word(word_of(game_over_words, number)), 0.2);
}

// ---- fanfares ------------------------------------------------------------------------------

std::vector<float> make_champion_sound(int number, const SpeechBank& speech) {
    const int key = 60 + (number % 3) * 2;
    const double beat = 0.3;
    const Timbre voice = brass_timbre();
    SoundTrack track(sample_rate);
    double end = 0.0;
    // The three calls differ in length, 2.16, 1 and 0.99 beats, so everything after them hangs on
    // `end` and not on a fixed time.
    if (number % 3 == 1)
        end = play_line(track, key, beat, 0.0, {{1, 0.5}, {3, 0.5}, {5, 0.5}, {8, 0.33}, {5, 0.33}},
                        voice, 0.4);
    else if (number % 3 == 2)
        end = play_line(track, key, beat, 0.0, {{5, 0.25}, {8, 0.25}, {5, 0.25}, {8, 0.25}}, voice,
                        0.4);
    else
        end = play_line(track, key, beat, 0.0, {{5, 0.33}, {5, 0.33}, {5, 0.33}}, voice, 0.4);
    play_line(track, key, beat, end, {{8, 2.2}}, voice, 0.45);
    play_chord(track, key - 12, end, beat * 2.2, {1, 3, 5}, voice, 0.18);
    track.add_note(end, beat * 2.2, note_frequency(key - 24), 0.3, bass_timbre());
    // Starts just before the final note so that the two are heard as one stroke. Adding the number
    // to the last argument gives each fanfare its own value.
    track.add_noise(end - 0.02, 0.35, 2000.0, 6000.0, 0.12, 0.1, 17u + number); // cymbal
    // The word waits for the final note here, unlike in the other kinds, where it starts at a
    // fixed time. For number 1 the call ends at 0.648 s and the word starts at about 0.7 s.
    return finish_with_word(track, speech.word(word_of(champion_words, number)), end + 0.05);
}

std::vector<float> make_champion_fanfare() {
    const int key = 62;
    const double beat = 0.22;
    const Timbre voice = brass_timbre();
    SoundTrack track(sample_rate);
    // The roll lasts until 0.35 s and the brass enters at 0.3 s, so the two overlap slightly and
    // leave no hole.
    track.add_noise(0.0, 0.35, 300.0, 1200.0, 0.25, 0.9, 5u); // drum roll
    double end =
        play_line(track, key, beat, 0.3, {{5, 0.5}, {5, 0.5}, {5, 0.5}, {8, 1.5}}, voice, 0.4);
    // A second, quieter voice below the first. It has to keep the same start and rhythm as the
    // line above, since its own end time is dropped and the tune goes on from that of the first
    // voice.
    play_line(track, key, beat, 0.3, {{3, 0.5}, {3, 0.5}, {3, 0.5}, {5, 1.5}}, voice, 0.25);
    end = play_line(track, key, beat, end, {{7, 0.5}, {8, 0.5}, {10, 0.5}}, voice, 0.4);
    // The final note starts at 0.3 + 4.5 * 0.22 = 1.29 s and its step ends at 1.84 s, which leaves
    // little room below the two seconds. A slower beat would push it over.
    play_line(track, key, beat, end, {{8, 2.5}}, voice, 0.45);
    play_chord(track, key, end, beat * 2.5, {1, 3, 5}, voice, 0.2);
    track.add_note(end, beat * 2.5, note_frequency(key - 24), 0.35, bass_timbre());
    track.add_noise(end, 0.5, 2500.0, 7000.0, 0.15, 0.05, 6u);
    return track.finish(longest_sound);
}

// ---- "Geschafft!" --------------------------------------------------------------------------

std::vector<float> make_done_sound(int number, const SpeechBank& speech) {
    // Because 5 and 12 share no factor, the ten numbers get ten different keys: 1 gives 65, 2
    // gives 70, 3 gives 63.
    const int key = 60 + (number * 5) % 12;
    // Tempo, timbre and melody follow the remainders by 4, 2 and 3, which repeat only together
    // after 12 numbers. No two of the ten sounds are therefore built alike.
    const double beat = 0.2 + 0.01 * (number % 4);
    const Timbre voice = number % 2 == 0 ? bell_timbre() : marimba_timbre();
    SoundTrack track(sample_rate);
    double end = 0.0;
    // Each run stops on the sixth or seventh degree, just short of the octave that all three share
    // as their close.
    switch (number % 3) {
    case 0:
        end =
            play_line(track, key, beat, 0.0,
                      {{1, 0.25}, {2, 0.25}, {3, 0.25}, {4, 0.25}, {5, 0.25}, {6, 0.25}, {7, 0.25}},
                      voice, 0.45);
        break;
    case 1:
        end = play_line(track, key, beat, 0.0,
                        {{1, 0.25}, {3, 0.25}, {5, 0.25}, {3, 0.25}, {5, 0.25}, {7, 0.25}}, voice,
                        0.45);
        break;
    default:
        end = play_line(track, key, beat, 0.0, {{5, 0.5}, {3, 0.25}, {5, 0.25}, {6, 0.5}}, voice,
                        0.45);
        break;
    }
    play_line(track, key, beat, end, {{8, 2.0}}, voice, 0.55);
    play_chord(track, key - 12, end, beat * 2.0, {1, 3, 5}, flute_timbre(), 0.15);
    track.add_note(end, beat * 2.0, note_frequency(key - 24), 0.3, bass_timbre());
    // One is subtracted so that number 1 gets the first word, "Geschafft!". The other kinds pass
    // the number itself and start at the second word.
    return finish_with_word(track, speech.word(word_of(done_words, number - 1)), 0.15);
}

// ---- endings -------------------------------------------------------------------------------

std::vector<float> make_ending_sound(int number) {
    // Steps of 7 round the twelve semitones give the ending files 0 to 10 eleven different keys.
    // Number 0 is a valid input: key 60, flute and the falling phrase.
    const int key = 60 + (number * 7) % 12;
    const double beat = 0.24 + 0.01 * (number % 3);
    const Timbre voice = number % 3 == 0   ? flute_timbre()
                         : number % 3 == 1 ? bell_timbre()
                                           : marimba_timbre();
    SoundTrack track(sample_rate);
    double end = 0.0;
    // Even numbers walk down 5 4 3 2 towards the low key note. Odd ones fall from the octave and
    // turn back through 7 towards it.
    if (number % 2 == 0)
        end =
            play_line(track, key, beat, 0.0, {{5, 0.5}, {4, 0.5}, {3, 0.5}, {2, 0.5}}, voice, 0.45);
    else
        end = play_line(track, key, beat, 0.0, {{8, 0.5}, {7, 0.5}, {6, 0.5}, {5, 0.5}, {7, 0.5}},
                        voice, 0.45);
    // The last note has to match the phrase before it: 2 resolves down to 1, and 7 resolves up to
    // 8.
    const int last = number % 2 == 0 ? 1 : 8;
    play_line(track, key, beat, end, {{last, 2.0}}, voice, 0.5);
    play_chord(track, key - 12, end, beat * 2.0, {1, 3, 5}, flute_timbre(), 0.15);
    // Dominant to key note in the bass: the "this is the end" cadence.
    track.add_note(end - beat, beat, note_frequency(key - 17), 0.3, bass_timbre());
    // The resolution falls together with the last melody note and the chord. The phrases last 2 or
    // 2.5 beats, so the fifth one beat earlier starts well after 0.
    track.add_note(end, beat * 2.0, note_frequency(key - 24), 0.35, bass_timbre());
    return track.finish(longest_sound);
}

// ---- waiting music -------------------------------------------------------------------------

std::vector<float> make_wait_sound(int number) {
    const int key = 79 + (number % 3) * 2;
    const double beat = 0.2;
    SoundTrack track(sample_rate);
    double time = 0.0;
    // Each row is one series of eight equal notes, 8 * 0.2 = 1.6 s in all. The patterns move
    // between chord notes and do not close on a long note, as suits music for waiting.
    static constexpr std::array<std::array<int, 8>, 5> patterns = {{
        {1, 5, 3, 5, 1, 5, 3, 5},
        {1, 3, 5, 3, 2, 4, 5, 4},
        {5, 3, 1, 3, 6, 4, 2, 4},
        {1, 5, 8, 5, 2, 5, 7, 5},
        {3, 5, 8, 5, 2, 4, 7, 4},
    }};
    // Numbers count from 1, so 1 to 5 pick the rows in order and 6 starts again at the first.
    for (const int degree : patterns[static_cast<std::size_t>(number - 1) % patterns.size()]) {
        track.add_note(time, beat * 0.8, note_frequency(major_degree_note(key, degree)), 0.35,
                       bell_timbre());
        // The last argument depends on the number and not on the note, so it is the same for all
        // eight ticks of a series.
        track.add_noise(time, 0.02, 3000.0, 3000.0, 0.05, 0.1, 100u + number); // soft tick
        time += beat;
    }
    return track.finish(longest_sound, 0.6);
}

// ---- the picture sequences' sounds ---------------------------------------------------------

std::vector<float> make_video_sound(int video) {
    SoundTrack track(sample_rate);
    const Timbre bell = bell_timbre();
    // Number 10 has no case of its own and gets the fireworks from the default branch, as does any
    // number outside 1 to 9.
    switch (video) {
    case 1: // rocket: a rising whoosh, then stars twinkle
        track.add_noise(0.0, 1.6, 200.0, 4000.0, 0.5, 0.7, 1u);
        track.add_note(0.1, 1.3, note_frequency(48), 0.25, flute_timbre(), note_frequency(84));
        // The six stars start at 1.4 s, while the whoosh and the glide are fading out, and the
        // last one ends at 1.75 s.
        add_sparkle(track, 79, 1.4, {1, 5, 8, 10, 12, 15});
        break;
    case 2: // balloons: bubbly rising "bloops" and a little tune
        for (int i = 0; i < 5; ++i)
            track.add_note(0.3 * i, 0.12, note_frequency(60 + 4 * i), 0.35, flute_timbre(),
                           note_frequency(72 + 4 * i));
        // The tune starts 0.2 s in, between the first two bloops, and runs over the rest of them
        // until 1.7 s.
        play_line(track, 72, 0.3, 0.2, {{1, 1}, {3, 1}, {5, 1}, {8, 2}}, bell, 0.3);
        break;
    case 3: { // fish: bubbles and a slow flowing melody
        // The fixed start value 3 gives the same bubbles on each run, which keeps the generated
        // file the same.
        RandomSequence random(3);
        for (int i = 0; i < 9; ++i) {
            const double start = 0.1 + 0.2 * i;
            // Drawn once for each bubble, because both the start and the end of its glide use it:
            // the pitch rises by 7 semitones wherever it begins.
            const double pitch = random.uniform(76.0, 88.0);
            track.add_note(start, 0.05, note_frequency(pitch), 0.25, flute_timbre(),
                           note_frequency(pitch + 7.0));
        }
        // Five beats of 0.4 s fill the two seconds exactly, so a further note would not fit.
        play_line(track, 65, 0.4, 0.0, {{3, 1}, {5, 1}, {6, 1}, {5, 2}}, marimba_timbre(), 0.4);
        break;
    }
    case 4: // sun: a warm swelling chord, then a bright tune
        play_chord(track, 60, 0.0, 1.6, {1, 3, 5, 8}, flute_timbre(), 0.15);
        play_line(track, 72, 0.3, 0.3, {{1, 1}, {3, 1}, {5, 1}, {8, 2}}, bell, 0.35);
        break;
    case 5: // car: two friendly toots and a jaunty tune
        track.add_note(0.0, 0.15, note_frequency(67), 0.3, brass_timbre());
        track.add_note(0.22, 0.25, note_frequency(67), 0.3, brass_timbre());
        // Starts at 0.6 s, after the second toot has ended at 0.47 s. Its seven beats of 0.2 s
        // then reach the two-second limit.
        play_line(track, 67, 0.2, 0.6, {{1, 1}, {3, 1}, {5, 1}, {3, 1}, {5, 1}, {8, 2}},
                  marimba_timbre(), 0.4);
        break;
    case 6: // boat: waves, and a rocking tune
        track.add_noise(0.0, 1.0, 300.0, 600.0, 0.3, 0.5, 6u);
        // The second wave starts 0.1 s before the first one ends, so the sound of water does not
        // break off. Its last argument differs from that of the first.
        track.add_noise(0.9, 1.0, 300.0, 600.0, 0.3, 0.5, 7u);
        // Long and short notes alternate two beats to one, which gives the rocking pulse.
        play_line(track, 65, 0.25, 0.1, {{1, 2}, {3, 1}, {5, 2}, {3, 1}, {8, 2}}, flute_timbre(),
                  0.35);
        break;
    case 7: // kite: wind, and a soaring flute
        track.add_noise(0.0, 1.8, 400.0, 1500.0, 0.25, 0.5, 8u);
        play_line(track, 69, 0.3, 0.1, {{5, 1}, {8, 1}, {9, 1}, {10, 2}}, flute_timbre(), 0.4);
        break;
    case 8: // snowman: sleigh bells and a music box
        // Ten shakes 0.18 s apart cover the tune's 1.8 s. Each has its own last argument, 80 to
        // 89.
        for (int i = 0; i < 10; ++i)
            track.add_noise(0.18 * i, 0.06, 5000.0, 8000.0, 0.15, 0.2, 80u + i);
        play_line(track, 74, 0.3, 0.0, {{3, 1}, {3, 1}, {3, 2}, {5, 1}, {1, 1}}, bell, 0.35);
        break;
    case 9: // butterfly: light plucked arpeggios up and down
        // Twelve single beats and a closing note of two make 14 * 0.14 = 1.96 s, just within the
        // limit. Lengthening the beat means removing notes.
        play_line(track, 72, 0.14, 0.0,
                  {{1, 1},
                   {3, 1},
                   {5, 1},
                   {8, 1},
                   {5, 1},
                   {3, 1},
                   {2, 1},
                   {4, 1},
                   {6, 1},
                   {9, 1},
                   {6, 1},
                   {4, 1},
                   {8, 2}},
                  marimba_timbre(), 0.4);
        break;
    default: // fireworks: whistles going up, soft pops, sparkles
        // Three rockets 0.55 s apart. In each, the whistle ends at 0.35 s, the pop follows at 0.38
        // s and the sparkle at 0.45 s, so the order must be kept when these times change. The
        // third sparkle ends at 1.78 s.
        for (int i = 0; i < 3; ++i) {
            const double start = 0.55 * i;
            track.add_note(start, 0.35, note_frequency(72), 0.18, flute_timbre(),
                           note_frequency(91));
            track.add_noise(start + 0.38, 0.2, 800.0, 300.0, 0.45, 0.05, 90u + i);
            add_sparkle(track, 76 + 2 * i, start + 0.45, {8, 12, 10, 15});
        }
        break;
    }
    return track.finish(longest_sound);
}

} // namespace kubolux::assets
