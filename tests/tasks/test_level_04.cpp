// Level 4: every answer against its printed numbers over many draws, and the worked draws of the
// catalogue.
#include "tasks/level_test_support.h"

#include <random>

namespace kubolux {
namespace {

bool product(const Shown& s, int a_max, int b_max) {
    return s.answer == s.n[0] * s.n[1] && s.n[0] >= 1 && s.n[0] <= a_max && s.n[1] >= 1 &&
           s.n[1] <= b_max;
}
// "x : y = ??" with x = answer × y.
bool quotient(const Shown& s, int a_max, int b_max) {
    // Multiplying back also proves that the division leaves no remainder: "12 : 4" with answer 3
    // holds as 12 = 3 * 4.
    return s.n[0] == s.answer * s.n[1] && s.answer >= 1 && s.answer <= a_max && s.n[1] >= 1 &&
           s.n[1] <= b_max;
}
// "x : ?? = q" with x = q × answer; q is a, the answer b.
bool divisor(const Shown& s, int a_max, int b_max) {
    // The limits change places against quotient: a_max bounds the printed result and b_max the
    // answer, so 4306 allows results up to 10 but answers only up to 5.
    return s.n[0] == s.n[1] * s.answer && s.n[1] >= 1 && s.n[1] <= a_max && s.answer >= 1 &&
           s.answer <= b_max;
}

// A repeated addend is drawn once, hence one draw for 4101, 4108 and 4109. The rows 4307 to 4312
// ask for the dividend, which is the product of the two printed numbers.
const Relation relations[] = {
    {4101, 1, [](const Shown& s) { return s.n[0] == s.n[1] && s.answer == 3 * s.n[0]; }},
    {4102, 2, [](const Shown& s) { return product(s, 4, 4); }},
    {4103, 2, [](const Shown& s) { return product(s, 5, 9) && s.n[1] >= 5; }},
    {4104, 2, [](const Shown& s) { return product(s, 6, 6); }},
    {4105, 2, [](const Shown& s) { return product(s, 7, 7); }},
    {4106, 2, [](const Shown& s) { return product(s, 5, 10); }},
    {4107, 2, [](const Shown& s) { return product(s, 10, 5); }},
    {4108, 1, [](const Shown& s) { return s.n.size() == 4 && s.answer == 4 * s.n[3]; }},
    {4109, 1, [](const Shown& s) { return s.n.size() == 5 && s.answer == 5 * s.n[4]; }},
    {4201, 2, [](const Shown& s) { return quotient(s, 4, 4); }},
    {4202, 2, [](const Shown& s) { return quotient(s, 5, 5); }},
    {4203, 2, [](const Shown& s) { return quotient(s, 6, 6); }},
    {4204, 2, [](const Shown& s) { return quotient(s, 7, 7); }},
    {4205, 2, [](const Shown& s) { return quotient(s, 5, 10); }},
    {4206, 2, [](const Shown& s) { return quotient(s, 10, 5); }},
    {4301, 2, [](const Shown& s) { return divisor(s, 4, 4); }},
    {4302, 2, [](const Shown& s) { return divisor(s, 5, 5); }},
    {4303, 2, [](const Shown& s) { return divisor(s, 6, 6); }},
    {4304, 2, [](const Shown& s) { return divisor(s, 7, 7); }},
    {4305, 2, [](const Shown& s) { return divisor(s, 5, 10); }},
    {4306, 2, [](const Shown& s) { return divisor(s, 10, 5); }},
    {4307, 2, [](const Shown& s) { return product(s, 4, 4); }},
    {4308, 2, [](const Shown& s) { return product(s, 5, 5); }},
    {4309, 2, [](const Shown& s) { return product(s, 6, 6); }},
    {4310, 2, [](const Shown& s) { return product(s, 7, 7); }},
    {4311, 2, [](const Shown& s) { return product(s, 5, 10); }},
    {4312, 2, [](const Shown& s) { return product(s, 10, 5); }},
    {4313, 2, [](const Shown& s) { return divisor(s, 7, 7); }},
};

TEST_F(LevelTest, LevelFourAnswersFitTheirPrintedNumbers) {
    check_relations(relations, 4, [&](const Relation&, const Shown& shown) {
        // The largest product is 5 * 10. For 4101, 4108 and 4109, whose predicates set no range,
        // this is the only upper limit.
        EXPECT_LE(shown.answer, 50);
        EXPECT_EQ(program.record.second_answer[1], no_second_answer);
    });
}

// 4201, 4301 and 4307 share the draws 2 and 3, which give a=3 and b=4, so they show the blank in
// each place of 12 : 4 = 3.
TEST_F(LevelTest, LevelFourWorkedDraws) {
    const WorkedDraw cases[] = {
        {"4102 one times one", 4102, {{4, 0}, {4, 0}}, "\n\n\n 1   *   1  = ??  ", 1},
        {"4201 a=3 b=4", 4201, {{4, 2}, {4, 3}}, "\n\n\n 12   :   4  = ?? ", 3},
        {"4301 a=3 b=4", 4301, {{4, 2}, {4, 3}}, "\n\n\n 12   :   ??  = 3 ", 4},
        {"4307 a=3 b=4", 4307, {{4, 2}, {4, 3}}, "\n\n\n ??   :   3  = 4 ", 12},
        {"4313 a=7 b=7", 4313, {{7, 6}, {7, 6}}, "\n\n\n Teile 49 durch 7. Ergebnis = ?? ", 7},
        {"4109 five tens", 4109, {{10, 9}}, "\n\n\n 10  +  10  +  10  +  10  +  10 = ?? ", 50},
    };
    check_worked_draws(cases);
}

} // namespace
} // namespace kubolux
