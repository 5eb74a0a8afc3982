// German numerals: the words of whole numbers up to the largest, of negative numbers, of numbers
// as written with a decimal point or comma, and of amounts of money.
#include "game/number_words.h"

#include <gtest/gtest.h>

#include <climits>

namespace kubolux {
namespace {

// Below a million a numeral is one word; from a million up, each scale word stands apart. The
// cases pin the forms of one: "eins" at the end, "ein" inside a word (101000), "eine" before
// Million, also in 101000000. LLONG_MIN is here because its magnitude does not fit in a long long,
// so negating it in that type would overflow.
TEST(NumberWords, WholeNumbersReadAsGermanNumerals) {
    struct Case {
        long long number;
        const char* words;
    };
    const Case cases[] = {
        {0, "null"},
        {1, "eins"},
        {7, "sieben"},
        {11, "elf"},
        {12, "zwölf"},
        {16, "sechzehn"},
        {17, "siebzehn"},
        {20, "zwanzig"},
        {21, "einundzwanzig"},
        {23, "dreiundzwanzig"},
        {30, "dreißig"},
        {67, "siebenundsechzig"},
        {99, "neunundneunzig"},
        {100, "hundert"},
        {101, "hunderteins"},
        {111, "hundertelf"},
        {999, "neunhundertneunundneunzig"},
        {1000, "tausend"},
        {1001, "tausendeins"},
        {2021, "zweitausendeinundzwanzig"},
        {10500, "zehntausendfünfhundert"},
        {21000, "einundzwanzigtausend"},
        {101000, "hunderteintausend"},
        {999999, "neunhundertneunundneunzigtausendneunhundertneunundneunzig"},
        {1000000, "eine Million"},
        {1000001, "eine Million eins"},
        {2000000, "zwei Millionen"},
        {1234567, "eine Million zweihundertvierunddreißigtausendfünfhundertsiebenundsechzig"},
        {101000000, "hunderteine Millionen"},
        {1000000000, "eine Milliarde"},
        {-4, "minus vier"},
        {-1000000, "minus eine Million"},
        {LLONG_MIN,
         "minus neun Trillionen zweihundertdreiundzwanzig Billiarden dreihundertzweiundsiebzig "
         "Billionen sechsunddreißig Milliarden achthundertvierundfünfzig Millionen "
         "siebenhundertfünfundsiebzigtausendachthundertacht"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every bad row, each named
    // by its number.
    for (const Case& c : cases)
        EXPECT_EQ(number_words(c.number), c.words) << c.number;
}

TEST(NumberWords, WrittenNumbersTakeAPointOrACommaAndReadTheirDecimalsOneByOneWithoutEndingZeros) {
    struct Case {
        const char* written;
        const char* words;
    };
    // Point and comma are both decimal signs, never grouping: "1,000" is one, not a thousand.
    // Decimals that are all zeros drop the "Komma" too, and "-0,00" loses its minus. The 22 digits
    // of the last row exceed a long long and are read digit by digit.
    const Case cases[] = {
        {"19.5", "neunzehn Komma fünf"},
        {"19,5", "neunzehn Komma fünf"},
        {"1,5", "eins Komma fünf"},
        {"0.75", "null Komma sieben fünf"},
        {"8,500", "acht Komma fünf"},
        {"0,750", "null Komma sieben fünf"},
        {"10.0", "zehn"},
        {"1,000", "eins"},
        {"-0,00", "null"},
        {"-1.5", "minus eins Komma fünf"},
        {"-12", "minus zwölf"},
        {"007", "sieben"},
        {"0", "null"},
        {"1234567890123456789012", "eins zwei drei vier fünf sechs sieben acht neun null eins "
                                   "zwei drei vier fünf sechs sieben acht neun null eins zwei"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(written_number_words(c.written), c.words) << c.written;
    // A number needs a digit on both sides of its one separator, at most one leading minus and
    // nothing else around it. Other text gives nullopt, which differs from an empty string.
    for (const char* no_number : {"", "-", "--1", "1.", ".5", ",5", "1,2,3", "1.5.2", "12a", " 12"})
        EXPECT_EQ(written_number_words(no_number), std::nullopt) << no_number;
}

TEST(NumberWords, AOneReadsAUnitInTheSingular) {
    // The value decides, not the spelling: leading zeros and zero decimals still make a one.
    for (const char* one : {"1", "1,0", "1.000", "01"})
        EXPECT_TRUE(written_number_is_one(one)) << one;
    for (const char* other : {"-1", "1,5", "10", "0,1", "", "eins"})
        EXPECT_FALSE(written_number_is_one(other)) << other;
}

TEST(NumberWords, AmountsOfMoneyReadAsEurosAndCents) {
    struct Case {
        const char* written;
        const char* words;
    };
    // A single decimal counts tens of cents, so "3.5" is 3 euros 50, while "2,05" ends in "fünf".
    // "Cent" is said only when the euros are zero and cents remain; "0" stays "null Euro".
    const Case cases[] = {
        {"3,50", "drei Euro fünfzig"},
        {"3.5", "drei Euro fünfzig"},
        {"1", "ein Euro"},
        {"1,00", "ein Euro"},
        {"12,00", "zwölf Euro"},
        {"0,50", "fünfzig Cent"},
        {"0,05", "fünf Cent"},
        {"2,05", "zwei Euro fünf"},
        {"0", "null Euro"},
        {"21,99", "einundzwanzig Euro neunundneunzig"},
        {"-4,50", "minus vier Euro fünfzig"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(money_words(c.written), c.words) << c.written;
    // Three digits after the comma are no amount of euros and cents.
    for (const char* no_money : {"1,505", "", "3,", "drei"})
        EXPECT_EQ(money_words(no_money), std::nullopt) << no_money;
}

} // namespace
} // namespace kubolux
