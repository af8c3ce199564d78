/*
 * Turns the three parallel content lists into a list of faults and a list of playable questions,
 * all in the constructor. Faults of the lists as a whole and of the capacities are recorded first.
 * Then each entry present in all three lists is split into characters and tested, and is kept only
 * if its tests added no fault. The playable questions and their list positions are appended
 * together, so equal positions in the two vectors belong to the same question.
 */
#include "minigames/wordguess/WordGuessQuestions.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/text/Utf8.h"

namespace tx {
namespace {

// An empty string counts as blank too, since all_of holds for an empty range. Taking unsigned char
// matters: isspace is undefined for negative values, which bytes of UTF-8 text can be where char
// is signed.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Messages count from one while the problem's index stays zero-based: index 0 reads "question 1".
std::string Number(std::size_t i) { return "question " + std::to_string(i + 1); }

}  // namespace

WordGuessQuestions::WordGuessQuestions(const std::vector<std::string>& pictures, const std::vector<std::string>& pools,
                                       const std::vector<std::string>& answers, std::int32_t slotCapacity,
                                       std::int32_t poolCapacity) {
    const std::size_t count = std::max({pictures.size(), pools.size(), answers.size()});
    // With 5 pictures, 4 pools and 5 answers, complete is 4 and count is 5: one problem is
    // recorded and the fifth entry is never examined.
    const std::size_t complete = std::min({pictures.size(), pools.size(), answers.size()});
    if (complete != count)
        problems_.push_back({"answers", std::nullopt,
                             "questionSprites has " + std::to_string(pictures.size()) +
                                 " entries, questionCharacters " + std::to_string(pools.size()) + " and answers " +
                                 std::to_string(answers.size()) +
                                 ": every question needs a picture, a pool and an answer, so the questions after the " +
                                 std::to_string(complete) + " complete ones are left out"});
    if (slotCapacity < 1)
        problems_.push_back(
            {"slotCapacity", std::nullopt,
             "slotCapacity is " + std::to_string(slotCapacity) +
                 ": the answer row must have room for at least one slot, so no question can be played"});
    if (poolCapacity < 1)
        problems_.push_back({"poolCapacity", std::nullopt,
                             "poolCapacity is " + std::to_string(poolCapacity) +
                                 ": the pool must have room for at least one character, so no question can be played"});
    for (std::size_t i = 0; i < complete; ++i) {
        // Remembered so that the end of the loop can tell whether this entry added a fault,
        // without a flag in each test.
        const std::size_t before = problems_.size();
        WordGuessQuestion question{pictures[i], Utf8::Split(pools[i]), Utf8::Split(answers[i])};
        if (Blank(question.picture))
            problems_.push_back({"questionSprites", i, Number(i) + " has no picture (a blank key)"});
        if (question.answer.empty()) {
            // The capacity is tested before the cast, because a negative one would turn into a
            // huge unsigned number.
            problems_.push_back({"answers", i, Number(i) + " has an empty answer"});
        } else if (slotCapacity >= 1 && question.answer.size() > static_cast<std::size_t>(slotCapacity)) {
            problems_.push_back({"answers", i,
                                 Number(i) + "'s answer \"" + answers[i] + "\" has " +
                                     std::to_string(question.answer.size()) +
                                     " characters, but the answer row has room for " + std::to_string(slotCapacity) +
                                     " (slotCapacity)"});
        }
        if (poolCapacity >= 1 && question.pool.size() > static_cast<std::size_t>(poolCapacity))
            problems_.push_back({"questionCharacters", i,
                                 Number(i) + "'s pool \"" + pools[i] + "\" has " +
                                     std::to_string(question.pool.size()) + " characters, but the pool has room for " +
                                     std::to_string(poolCapacity) + " (poolCapacity)"});
        // Counts each character of the pool, then uses the counts up with the answer. Pool "abc"
        // with answer "aab" takes a to 0, then to -1, so the second a is missing. A character the
        // pool lacks starts at 0 and is missing at once.
        std::map<std::string, int> left;
        for (const std::string& c : question.pool) ++left[c];
        std::string missing;
        for (const std::string& c : question.answer)
            if (--left[c] < 0) missing += c;
        if (!missing.empty())
            problems_.push_back({"questionCharacters", i,
                                 Number(i) + "'s pool \"" + pools[i] + "\" lacks \"" + missing + "\" of its answer \"" +
                                     answers[i] + "\", so the answer cannot be built"});
        // The capacities are tested again because their faults were recorded before the loop and
        // so are already part of `before`.
        if (problems_.size() == before && slotCapacity >= 1 && poolCapacity >= 1) {
            playable_.push_back(std::move(question));
            indexes_.push_back(i);
        }
    }
}

}  // namespace tx
