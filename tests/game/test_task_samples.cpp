// The sample questions of the task selection editor: one for every variant, the same each time.
#include "game/task_samples.h"

#include "tasks/task_generator.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

TEST(TaskSamples, EveryVariantHasAQuestionThatIsTheSameEachTime) {
    const std::vector<int> codes = known_task_codes();
    ASSERT_EQ(codes.size(), 353u);
    std::vector<std::string> first;
    for (const int code : codes) {
        const std::string question = task_sample(code);
        EXPECT_TRUE(question.starts_with("\n\n\n")) << code;
        EXPECT_NE(question.find_first_not_of(" \n"), std::string::npos) << code;
        first.push_back(question);
    }
    // Asked again, in another order: the same questions.
    for (std::size_t k = codes.size(); k-- > 0;)
        EXPECT_EQ(task_sample(codes[k]), first[k]) << codes[k];
    for (const int unknown : {0, 1104, 2308, 11307, 12322})
        EXPECT_EQ(task_sample(unknown), "") << unknown;
    // The sample of a variant is the question of its task from the sample's seed.
    RandomSource random{task_sample_seed};
    EXPECT_EQ(task_sample(3101), generate_task(random, 3101)->question);
}

} // namespace
} // namespace kubolux
