// The sample questions of the task selection editor: one for every variant, the same each time.
#include "game/task_samples.h"

#include "tasks/task_generator.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kubolux {
namespace {

using testing::TempFolder;

TEST(TaskSamples, EveryVariantHasAQuestionThatIsTheSameEachTime) {
    const TempFolder folder;
    TaskSamples samples(folder.path());
    TaskSamples other(folder.path());
    const std::vector<int> codes = known_task_codes();
    ASSERT_EQ(codes.size(), 353u);
    std::vector<std::string> first;
    for (const int code : codes) {
        const std::string question = samples.question(code);
        EXPECT_TRUE(question.starts_with("\n\n\n")) << code;
        EXPECT_NE(question.find_first_not_of(" \n"), std::string::npos) << code;
        first.push_back(question);
    }
    // Asked again, in another order and of another instance: the same questions.
    for (std::size_t k = codes.size(); k-- > 0;)
        EXPECT_EQ(other.question(codes[k]), first[k]) << codes[k];
    for (const int unknown : {0, 1104, 2308, 11307, 12322})
        EXPECT_EQ(samples.question(unknown), "") << unknown;
}

} // namespace
} // namespace kubolux
