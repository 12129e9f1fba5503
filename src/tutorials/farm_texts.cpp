/*
 * Supplies the farm tutorial's rows, built once on the first call and shared by reference from
 * then on.
 */
#include "tutorials/tutorial_manager_farm.h"

namespace tutorials {

namespace {
const Words kEmpty = "";
}

// Rows made of kEmpty count like the others, because FillTables numbers rows by position: the
// basket text is row 8, "text 8" to the catalogue, with three such rows before it. Taking one out
// would shift the number of each later row and the index at which a tutorial finds it.
const std::vector<TextRow>& FarmRows() {
    static const std::vector<TextRow> rows = {
        {"Welcome to your adorable farm.\r\nYour business starts from here!", "Next"},
        {"Now, let's start planting!\r\nPlace the seed to start the process.", "Ok"},
        {kEmpty, kEmpty},
        {"It gave us 1 fruit.\r\nLet's upgrade it, so it can give more fruits,\r\nwith less money paid!!", "Ok"},
        {kEmpty, kEmpty},
        {"When upgrading, timer will be longer,\r\nso let's speed up by using the mini-booster,\r\nit will reduce 10 "
         "seconds from the timer!",
         "Ok"},
        {kEmpty, kEmpty},
        {"Keep eyes on the basket,\r\nand choose what to plant wisely,\r\nyou can also upgrade it to store more "
         "fruits!",
         "Ok"},
        {"Sometimes a video will be available,\r\nby watching it you will get the X6-Booster!\r\nIt will speed up all "
         "your plants by 6 times  for 2 minutes!",
         "Ok"},
        {"Now, Let's go to our store (Quenzo Kiosk),\r\nand start making money!", "Let's Go!"},
    };
    return rows;
}

}  // namespace tutorials
