// The practice picker on fixture records: the guess of each board, what comes first, spacing,
// due times that grow, a new child's even spread, the review of levels below and bad records.
#include "game/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kubolux {
namespace {

constexpr std::int64_t day = 24 * 60 * 60;
// A Wednesday afternoon.
constexpr std::int64_t now = 1'718'812'800 + 15 * 3600;

PracticeAnswer at_day(int code, int days_ago, bool right, int minute = 0) {
    return {.code = code, .at_seconds = now - days_ago * day + minute * 60, .right = right};
}

// Right on each of the days ago.
void right_on_days(std::vector<PracticeAnswer>& answers, int code, std::initializer_list<int> days) {
    for (const int days_ago : days)
        answers.push_back(at_day(code, days_ago, true));
}

VariantKnowledge knowledge_of(const std::vector<PracticeAnswer>& answers, int code,
                              std::int64_t when = now) {
    const int codes[] = {code};
    return estimate_knowledge(answers, codes, when).front();
}

std::vector<int> pick(const std::vector<PracticeAnswer>& answers, std::span<const int> enabled,
                      int count = 12, std::uint32_t seed = 1, std::int64_t when = now) {
    RandomSource random;
    random.seed(seed);
    return pick_practice_tasks(answers, enabled, count, when, random);
}

int times_in(const std::vector<int>& tasks, int code) {
    return static_cast<int>(std::count(tasks.begin(), tasks.end(), code));
}

TEST(PracticeModel, GuessIsOneOverTheBoxesOfTheVariantsBoard) {
    const struct {
        int code;
        double guess;
    } cases[] = {
        {1101, 1.0 / 6},  // six number boxes
        {8105, 1.0 / 3},  // the comparison board
        {8205, 1.0 / 4},  // the operator board
        {11101, 1.0 / 6}, // a figure board
        {7201, 1.0 / 36}, // a pair: one box of each of two rows of six
        {8301, 1.0 / 36},
        {2308, 0.0},      // no variant
        {0, 0.0},
        {-3, 0.0},
        {99999, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(guess_chance(c.code), c.guess) << c.code;
}

TEST(PracticeModel, RightsOnDifferentDaysMakeAVariantKnownWithDueTimesThatGrow) {
    std::vector<PracticeAnswer> answers;
    EXPECT_EQ(knowledge_of(answers, 3101).mastery, Mastery::not_practised);
    EXPECT_EQ(knowledge_of(answers, 3101).due_seconds, 0);

    // Three rights on one day are not yet known: the days make it.
    for (int minute : {0, 1, 2})
        answers.push_back(at_day(3101, 10, true, minute));
    EXPECT_EQ(knowledge_of(answers, 3101, now - 10 * day + 600).mastery, Mastery::practising);

    right_on_days(answers, 3101, {9, 8});
    const VariantKnowledge first = knowledge_of(answers, 3101, now - 8 * day + 60);
    EXPECT_EQ(first.mastery, Mastery::known);
    EXPECT_GT(first.known, practice_parameters.mastered);
    const std::int64_t first_interval = first.due_seconds - (now - 8 * day);
    EXPECT_GE(first_interval, 3 * day);

    // Right again at its due time: the next interval is longer, and the estimate fades between.
    const std::int64_t again = first.due_seconds;
    answers.push_back({.code = 3101, .at_seconds = again, .right = true});
    const VariantKnowledge second = knowledge_of(answers, 3101, again + 60);
    EXPECT_GT(second.due_seconds - again, first_interval);
    EXPECT_LT(knowledge_of(answers, 3101, again + 30 * day).known, second.known);
    EXPECT_EQ(second.answers, 6);

    // Wrong once: practising again, and due at any time.
    answers.push_back({.code = 3101, .at_seconds = again + 60, .right = false});
    const VariantKnowledge wrong = knowledge_of(answers, 3101, again + 120);
    EXPECT_EQ(wrong.mastery, Mastery::practising);
    EXPECT_EQ(wrong.due_seconds, 0);
    EXPECT_LT(wrong.known, second.known);
}

TEST(PracticeModel, AnswersCountInTheOrderOfTheirTimesNotOfTheRecord) {
    std::vector<PracticeAnswer> answers = {at_day(4101, 3, false), at_day(4101, 2, true),
                                           at_day(4101, 1, true), at_day(4101, 0, false, -60)};
    const VariantKnowledge in_order = knowledge_of(answers, 4101);
    std::reverse(answers.begin(), answers.end());
    const VariantKnowledge reversed = knowledge_of(answers, 4101);
    EXPECT_DOUBLE_EQ(reversed.known, in_order.known);
    EXPECT_EQ(reversed.mastery, in_order.mastery);
}

TEST(PracticePicker, AVariantWrongYesterdayComesBeforeOneRightThreeTimes) {
    const int enabled[] = {3101, 3102, 3103};
    std::vector<PracticeAnswer> answers = {at_day(3102, 1, false)};
    right_on_days(answers, 3101, {3, 2, 1});
    for (int minute : {0, 1, 2})
        answers.push_back(at_day(3103, 1, true, minute));
    EXPECT_LT(knowledge_of(answers, 3102).known, knowledge_of(answers, 3103).known);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<int> tasks = pick(answers, enabled, 12, seed);
        EXPECT_EQ(tasks.front(), 3102) << seed;
        // It comes back within the game, more often than the one the child has right.
        EXPECT_GT(times_in(tasks, 3102), times_in(tasks, 3103)) << seed;
    }
}

TEST(PracticePicker, AKnownVariantWaitsForItsDueTime) {
    const int enabled[] = {3101, 3102, 3103, 3104, 3105};
    std::vector<PracticeAnswer> answers;
    right_on_days(answers, 3101, {3, 2, 1});
    const VariantKnowledge known = knowledge_of(answers, 3101);
    ASSERT_EQ(known.mastery, Mastery::known);
    ASSERT_GT(known.due_seconds, now);
    for (std::uint32_t seed : {1u, 2u, 3u})
        EXPECT_EQ(times_in(pick(answers, enabled, 12, seed), 3101), 0) << seed;
    EXPECT_GE(times_in(pick(answers, enabled, 12, 1, known.due_seconds), 3101), 1);
}

TEST(PracticePicker, WithTooFewDueTheKnownOnesNearestTheirTimeFillIn) {
    // Only 6202 is due; asking it twelve times would be no practice. Of the known ones 6201 is
    // due first, then 6203; 6204 has the longest interval.
    const int enabled[] = {6201, 6202, 6203, 6204};
    std::vector<PracticeAnswer> answers = {at_day(6202, 1, false)};
    right_on_days(answers, 6201, {3, 2, 1});
    right_on_days(answers, 6203, {4, 3, 2, 1});
    right_on_days(answers, 6204, {6, 5, 4, 3, 2, 1});
    const std::vector<int> tasks = pick(answers, enabled);
    EXPECT_EQ(tasks.size(), 12u);
    EXPECT_EQ(tasks.front(), 6202);
    EXPECT_GE(times_in(tasks, 6201), 1);
    EXPECT_GE(times_in(tasks, 6203), 1);
    EXPECT_EQ(times_in(tasks, 6204), 0);
}

TEST(PracticePicker, ANewChildGetsTheVariantsInAnEvenSpread) {
    const int enabled[] = {3101, 3102, 3103, 3104, 3105, 3106, 3107, 3108, 3109, 3110};
    for (const int count : {12, 20, 24}) {
        const std::vector<int> tasks = pick({}, enabled, count);
        ASSERT_EQ(tasks.size(), static_cast<std::size_t>(count));
        for (const int code : enabled) {
            EXPECT_GE(times_in(tasks, code), count / 10) << code;
            EXPECT_LE(times_in(tasks, code), (count + 9) / 10) << code;
        }
    }
    // Different games start differently.
    EXPECT_NE(pick({}, enabled, 12, 1), pick({}, enabled, 12, 2));
}

TEST(PracticePicker, NoVariantTwiceInARow) {
    const std::vector<std::vector<int>> levels = {
        {1101, 1102}, {1101, 1102, 1103}, {4201, 4202, 4203, 4204, 4205, 4206}};
    std::vector<PracticeAnswer> answers = {at_day(1101, 1, false), at_day(1101, 1, false, 1),
                                           at_day(4203, 2, false), at_day(4203, 1, false)};
    right_on_days(answers, 1102, {4, 3, 2, 1});
    for (const auto& enabled : levels) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            const std::vector<int> tasks = pick(answers, enabled, 24, seed);
            ASSERT_EQ(tasks.size(), 24u);
            EXPECT_EQ(std::adjacent_find(tasks.begin(), tasks.end()), tasks.end())
                << enabled.size() << " variants, seed " << seed;
        }
    }
    // With one variant enabled there is nothing else to ask.
    const int one[] = {1101};
    EXPECT_EQ(pick(answers, one, 3), (std::vector<int>{1101, 1101, 1101}));
}

TEST(PracticePicker, BadRecordsArePassedOver) {
    const int enabled[] = {5101, 5102};
    const std::vector<PracticeAnswer> clean = {at_day(5101, 2, false), at_day(5102, 2, true)};
    std::vector<PracticeAnswer> bad = clean;
    bad.push_back(at_day(5199, 1, false));              // a code that no longer exists
    bad.push_back(at_day(-1, 1, true));
    bad.push_back(at_day(5101, -3, true));              // in the future
    bad.push_back({.code = 5102, .at_seconds = INT64_MAX, .right = false});
    bad.push_back({.code = 5102, .at_seconds = INT64_MIN, .right = true});
    const int codes[] = {5101, 5102, 5199};
    const std::vector<VariantKnowledge> from_bad = estimate_knowledge(bad, codes, now);
    ASSERT_EQ(from_bad.size(), 3u);
    EXPECT_EQ(from_bad[0].answers, 1);
    EXPECT_DOUBLE_EQ(from_bad[0].known, knowledge_of(clean, 5101).known);
    EXPECT_EQ(from_bad[2].answers, 0);
    EXPECT_EQ(from_bad[2].mastery, Mastery::not_practised);

    EXPECT_EQ(pick(bad, enabled, 12, 4), pick(clean, enabled, 12, 4));
    // Codes that name no variant are never asked; nothing usable gives no game.
    const int with_unknown[] = {5199, 5101, 0};
    for (const int code : pick(bad, with_unknown))
        EXPECT_EQ(code, 5101);
    const int none[] = {5199};
    EXPECT_TRUE(pick(bad, none).empty());
    EXPECT_TRUE(pick(bad, {}).empty());
    // A count below 1 still gives one task.
    EXPECT_EQ(pick(bad, enabled, 0).size(), 1u);
}

TEST(PracticePicker, MasteredDueVariantsOfTheLevelsBelowComeForReview) {
    const int enabled[] = {5101, 5102, 5103, 5104};
    const int below[] = {4101, 4102, 4103, 4104};
    std::vector<PracticeAnswer> answers;
    right_on_days(answers, 4101, {40, 39, 38}); // mastered, due long ago
    right_on_days(answers, 4102, {30, 29, 28});
    right_on_days(answers, 4103, {3, 2, 1});    // mastered, not yet due
    answers.push_back(at_day(4104, 1, false));  // not mastered: not for review
    RandomSource random;
    random.seed(1);
    const std::vector<int> tasks = pick_practice_tasks(answers, enabled, below, 12, now, random);
    ASSERT_EQ(tasks.size(), 12u);
    EXPECT_EQ(times_in(tasks, 4101), 1);
    EXPECT_EQ(times_in(tasks, 4102), 1);
    EXPECT_EQ(times_in(tasks, 4103) + times_in(tasks, 4104), 0);
    EXPECT_NE(tasks.front(), 4101);
    EXPECT_EQ(std::adjacent_find(tasks.begin(), tasks.end()), tasks.end());
    // A short game has no room for review.
    random.seed(1);
    for (const int code : pick_practice_tasks(answers, enabled, below, 5, now, random))
        EXPECT_LT(code, 5200);
}

} // namespace
} // namespace kubolux
