/*
 * Holds five pairs of message and button label for a juice store's tutorial, in one static list
 * built on the first call. Callers share that list through a const reference, which stays valid
 * until the program ends.
 */
#include "tutorials/tutorial_manager_store2.h"

namespace tutorials {

namespace {
const Words kEmpty = "";
const Words kOk = "Ok";
}  // namespace

const std::vector<TextRow>& Store2Rows() {
    // Counted from 0, rows 2 and 4 are the blank ones; they keep the later texts at their own
    // numbers.
    static const std::vector<TextRow> rows = {
        {"What an achievement!\r\nYou are really a real businessman! Let me help you understand what to do in here.",
         kOk},
        {"To make a juice, you have to add this ingredients in the blender (fruit, ice, sugar and water), this board "
         "here will help you know what needs to be added, keep eyes on it!",
         kOk},
        {kEmpty, kEmpty},
        {"Good Job! you mastered it!\r\nThat was all you need to know to make a juice here, you can continue working "
         "now. Good luck, King!",
         kOk},
        {kEmpty, kEmpty},
    };
    return rows;
}

}  // namespace tutorials
