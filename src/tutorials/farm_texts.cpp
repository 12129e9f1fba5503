/*
 * Holds the wording of the farm tutorial in English, Arabic, French and Russian, in that order
 * everywhere. As in the city's table, a row is a main text with its button caption and is known by
 * its position alone. Some rows are blank on purpose: they keep an index for a step that has
 * nothing to say, so the texts behind them stay at their own numbers.
 */
#include "tutorials/tutorial_manager_farm.h"

namespace tutorials {

namespace {
// One empty string per language, so a blank row is blank whichever language is picked.
const Words kEmpty = {"", "", "", ""};
}

// There are ten rows, index 0 to 9, and 2, 4 and 6 are blank. Typed by StartText, a blank row adds
// nothing to the label and waits for no frame: it empties the caption, shows the button and moves
// the index on at once. Removing the blank at 2 would bring the text about the first fruit from 3
// to 2 and shift everything after it.
const std::vector<TextRow>& FarmRows() {
    // Built once, on the first call. The 10 seconds, the factor 6 and the 2 minutes are plain
    // words in the strings, written out separately for each language.
    static const std::vector<TextRow> rows = {
        {{"Welcome to your adorable farm.\r\nYour business starts from here!",
          "مرحبا بك في مزرعتك الرائعة.\r\nعملك يبدأ من هنا!",
          "Bienvenue dans votre adorable ferme.\r\nVotre entreprise commence ici!",
          "Добро пожаловать на вашу чудесную ферму.\r\nВаш бизнес начинается здесь!"},
         {"Next", "التالي", "suivant", "далее"}},
        {{"Now, let's start planting!\r\nPlace the seed to start the process.",
          "الآن ، لنبدأ في الزراعة!\r\nضع البذور لبدء العملية.",
          "Maintenant, commençons à planter!\r\nPlacez la graine pour démarrer le processus.",
          "Теперь начнём сажать!\r\nПосадите семя, чтобы начать процесс."},
         {"Ok", "حسنا", "D'accord", "Ок"}},
        {kEmpty, kEmpty},
        {{"It gave us 1 fruit.\r\nLet's upgrade it, so it can give more fruits,\r\nwith less money paid!!",
          "لقد أعطتنا ثمرة 1.\r\nلنقم بترقيتها لتعطي المزيد من الفواكه،\r\nبمال أقل!!",
          "Elle nous a donné 1 fruit.\r\nAméliorons-la pour qu'elle donne plus de fruits,\r\npour moins d'argent!!",
          "Она дала нам 1 фрукт.\r\nДавайте улучшим её, чтобы она давала больше фруктов,\r\nза меньшие деньги!!"},
         {"Ok", "حسنا", "Ok", "Ок"}},
        {kEmpty, kEmpty},
        {{"When upgrading, timer will be longer,\r\nso let's speed up by using the mini-booster,\r\nit will reduce 10 "
          "seconds from the timer!",
          "عند الترقية سيصبح المؤقت أطول،\r\nلذا لنسرع باستخدام المعزز الصغير،\r\nسيقلل 10 ثوان من المؤقت!",
          "Après une amélioration, le minuteur est plus long,\r\nalors accélérons avec le mini-booster,\r\nil retire 10 "
          "secondes au minuteur!",
          "чтобы уменьшить время роста, используйте мини-бустер, это уменьшит время на 10 секунд!"},
         {"Ok", "حسنا", "D'accord", "Ок"}},
        {kEmpty, kEmpty},
        {{"Keep eyes on the basket,\r\nand choose what to plant wisely,\r\nyou can also upgrade it to store more fruits!",
          "راقب السلة،\r\nواختر ما تزرعه بحكمة،\r\nيمكنك أيضا ترقيتها لتخزين المزيد من الفواكه!",
          "Surveillez le panier,\r\net choisissez bien ce que vous plantez,\r\nvous pouvez aussi l'agrandir pour stocker "
          "plus de fruits!",
          "Следите за корзиной,\r\nи выбирайте, что сажать, с умом,\r\nеё можно улучшить, чтобы хранить больше "
          "фруктов!"},
         {"Ok", "جيد", "D'accord", "Ок"}},
        {{"Sometimes a video will be available,\r\nby watching it you will get the X6-Booster!\r\nIt will speed up all "
          "your plants by 6 times  for 2 minutes!",
          "أحيانا سيتوفر فيديو،\r\nبمشاهدته ستحصل على المعزز X6!\r\nسيسرع كل نباتاتك 6 مرات لمدة 2 دقيقة!",
          "Parfois une vidéo sera disponible,\r\nen la regardant vous obtiendrez le X6-Booster!\r\nIl accélère toutes "
          "vos plantes 6 fois pendant 2 minutes!",
          "Иногда будет доступно видео,\r\nпосмотрев его, вы получите X6-бустер!\r\nОн ускорит все ваши растения в 6 "
          "раз на 2 минуты!"},
         {"Ok", "رائع", "Ok", "Ок"}},
        {{"Now, Let's go to our store (Quenzo Kiosk),\r\nand start making money!",
          "الآن، لنذهب إلى متجرنا (Quenzo Kiosk)،\r\nونبدأ في كسب المال!",
          "Maintenant, allons à notre magasin (Quenzo Kiosk),\r\net commençons à gagner de l'argent!",
          "А теперь пойдём в наш магазин (Quenzo Kiosk),\r\nи начнём зарабатывать деньги!"},
         {"Let's Go!", "هيا بنا!", "Allons-y!", "Пойдем!"}},
    };
    return rows;
}

}  // namespace tutorials
