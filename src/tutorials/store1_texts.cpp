/*
 * Holds the first store's tutorial texts as pairs of a message and its button label.
 * TutorialManagerStore01 copies them into its tables through FillTables and reads them by step, so
 * a row's place in the list ties it to a step.
 */
#include "tutorials/tutorial_manager_store01.h"

namespace tutorials {

namespace {
const Words kEmpty = "";
// Must stay below kEmpty, since the constants of one file are initialised from top to bottom.
const TextRow kEmptyRow = {kEmpty, kEmpty};
}  // namespace

const std::vector<TextRow>& Store1Rows() {
    // Rows 5, 7, 9 and 11 are blank because SetNexttext types nothing at those steps. Without row
    // 5 the first customer's text would move up to 5 and step 6 would type a blank.
    static const std::vector<TextRow> rows = {
        {"Welcome to the business itself!\r\nCustomers will come to order juices, and you have to serve them on time! "
         "else they will leave and you will lose money.",
         "Ok"},
        {"First, keep in mind that\r\nyou can change the price of juices.", "How?"},
        {"Low price = High customers number.\r\nMedium price = Medium customers number.\r\nHigh price = Low customers "
         "number.",
         "I see"},
        {"You will lose money if unavailable fruit is ordered. But, you can adjust prices to balance the customer's "
         "demand with the number of available fruits, that's the economy!",
         "Aha!"},
        {"Okay, let's get down to business,\r\nlet's wait for our first ever customer.", "Ok"},
        kEmptyRow,
        {"And here is our first customer!\r\nLet's serve him right away!\r\nPull an empty cup over the blender.", "Ok"},
        kEmptyRow,
        {"Nice Job!\r\nAlways remember to collect cash, so that another customer can come and order.", "Ok"},
        kEmptyRow,
        {"Well done! you got your first cash in the business.\r\nNow the journey is yours!\r\nGood Luck! and see you "
         "soon King!",
         "Ok"},
        kEmptyRow,
    };
    return rows;
}

}  // namespace tutorials
