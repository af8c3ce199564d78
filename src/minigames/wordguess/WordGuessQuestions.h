#pragma once
// The questions of a word guess game as its content lists them, checked once for the game
// (which plays only the sound ones) and for the content check (which reports every fault with
// its place). A question is a picture, a pool of characters and an answer; a character is a code
// point. A question is sound when all three lists have its entry, its picture key is not blank,
// its answer has at least one character and no more than the answer row's slots, and its pool
// fits the pool's grid and holds every character of the answer (as often as the answer has it),
// so that the answer can be built from it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tx {

struct WordGuessQuestion {
    std::string picture;              // sprite key
    std::vector<std::string> pool;    // in the order the content gives it
    std::vector<std::string> answer;  // one slot per character
};

struct WordGuessProblem {
    std::string field;                 // "questionSprites", "questionCharacters", "answers"
    std::optional<std::size_t> index;  // the entry; none for the whole list
    std::string message;
};

class WordGuessQuestions {
public:
    WordGuessQuestions(const std::vector<std::string>& pictures, const std::vector<std::string>& pools,
                       const std::vector<std::string>& answers, std::int32_t slotCapacity, std::int32_t poolCapacity);

    // Every fault, in list order.
    const std::vector<WordGuessProblem>& Problems() const { return problems_; }
    // The sound questions, in list order, and the position in the lists of each.
    const std::vector<WordGuessQuestion>& Playable() const { return playable_; }
    const std::vector<std::size_t>& PlayableIndexes() const { return indexes_; }

private:
    std::vector<WordGuessProblem> problems_;
    std::vector<WordGuessQuestion> playable_;
    std::vector<std::size_t> indexes_;
};

}  // namespace tx
