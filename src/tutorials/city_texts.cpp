/*
 * Supplies the city tutorial's English texts and shop words, each table built on the first call
 * and handed out by reference to the same static object afterwards.
 */
#include "tutorials/tutorial_manager_city.h"

namespace tutorials {

// The English text is also the catalogue's msgid, and a row's place is part of its context, so
// rewording or moving a row parts it from its translations. Line breaks must stay "\r\n", the pair
// ShapeLines splits on.
const std::vector<TextRow>& CityRows() {
    static const std::vector<TextRow> rows = {
        {"Hello and welcome to the journey of being\r\nThe Pulpora!", "Hi!"},
        {"So, our goal is to sell the most freshy and yummy juices,\r\nand make a huge fortune!", "Well.."},
        {"First, we have our farm,\r\nwhere we can plant different kinds of fruits.", "aha"},
        {"Then, after collecting enough amount of fruits,\r\nwe can go make and sell juices in the store.", "got it"},
        {"For now, we have 1 store as a beginning,\r\nthen we are going to upgrade and buy another one,\r\nwhich "
         "allows us to make more money.",
         "Ok"},
        {"Here we got the Tasks Menu,\r\nit helps us gaining more XP, so we can level-up and be able\r\nto buy new "
         "stores, so make sure to check it regularly.",
         "Ok"},
        {"Now, Let's Start!\r\nFirst, let's head to the farm and plant some fruits.", "Let's Go!"},
    };
    return rows;
}

const ShopWords& CityShopWords() {
    static const ShopWords words = {
        "Store",
        "Get 40$",
        "Watch a video ad and gain a 40$",
    };
    return words;
}

}  // namespace tutorials
