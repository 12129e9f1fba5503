/*
 * Holds the wording of the city tutorial and of its shop offer in English, Arabic, French and
 * Russian, in that order everywhere. Each tutorial row pairs a main text with the caption of the
 * button below it, and FillTables can turn the rows into two parallel lists for the saved
 * language. Position is the only link between a step and its text, so moving, adding or dropping a
 * row shifts the index of those behind it.
 */
#include "tutorials/tutorial_manager_city.h"

namespace tutorials {

// There are seven rows, index 0 to 6: index 0 is the greeting and index 6 sends the player to the
// farm. Line breaks must be spelt \r\n, since ShapeLines splits Arabic text at exactly that pair.
// The number of breaks may differ between languages: at index 5 the English text has two and the
// Russian one none.
const std::vector<TextRow>& CityRows() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<TextRow> rows = {
        {{"Hello and welcome to the journey of being\r\nThe Pulpora!",
          "مرحبا بك في رحلة أن تصبح\r\nThe Pulpora!",
          "Bonjour et bienvenue dans l'aventure\r\nThe Pulpora!",
          "Привет и добро пожаловать в путешествие\r\nThe Pulpora!"},
         {"Hi!", "مرحبا!", "Salut!", "Привет!"}},
        {{"So, our goal is to sell the most freshy and yummy juices,\r\nand make a huge fortune!",
          "هدفنا هو بيع الكثير من العصائر الطازجة واللذيذة ،\r\nوجني ثروة ضخمة!",
          "Notre but est de vendre les jus les plus frais et délicieux,\r\net de faire une immense fortune!",
          "Наша цель - продавать самые свежие и вкусные соки,\r\nи заработать огромное состояние!"},
         {"Well..", "حسنا", "Bien..", "Ну!"}},
        {{"First, we have our farm,\r\nwhere we can plant different kinds of fruits.",
          "أولا، لدينا مزرعتنا،\r\nحيث يمكننا زراعة أنواع مختلفة من الفواكه.",
          "Premièrement, nous avons notre ferme,\r\noù nous pouvons planter différentes sortes de fruits.",
          "Во-первых, у нас есть ферма,\r\nгде мы можем выращивать разные фрукты."},
         {"aha", "حسنا", "aha", "Ага"}},
        {{"Then, after collecting enough amount of fruits,\r\nwe can go make and sell juices in the store.",
          "ثم، بعد جمع ما يكفي من الفواكه،\r\nيمكننا صنع العصائر وبيعها في المتجر.",
          "Ensuite, après avoir récolté assez de fruits,\r\nnous pouvons faire et vendre des jus au magasin.",
          "Затем, собрав достаточно фруктов,\r\nмы можем делать и продавать соки в магазине."},
         {"got it", "فهمت", "vu", "Ясно"}},
        {{"For now, we have 1 store as a beginning,\r\nthen we are going to upgrade and buy another one,\r\nwhich "
          "allows us to make more money.",
          "لدينا الآن متجر 1 كبداية،\r\nثم سنتطور ونشتري متجرا آخر،\r\nمما يسمح لنا بكسب المزيد من المال.",
          "Pour l'instant, nous avons 1 magasin pour commencer,\r\npuis nous allons progresser et en acheter un "
          "autre,\r\nce qui nous permettra de gagner plus d'argent.",
          "Пока у нас есть 1 магазин для начала,\r\nпотом мы будем развиваться и купим ещё один,\r\nчтобы "
          "зарабатывать больше денег."},
         {"Ok", "حسنا", "D'accord", "Ок"}},
        {{"Here we got the Tasks Menu,\r\nit helps us gaining more XP, so we can level-up and be able\r\nto buy new "
          "stores, so make sure to check it regularly.",
          "هنا لدينا قائمة المهام،\r\nتساعدنا على كسب المزيد من الخبرة لنرتقي في المستوى\r\nونتمكن من شراء متاجر "
          "جديدة، لذا تفقدها بانتظام.",
          "Voici le menu des tâches,\r\nil nous aide à gagner de l'XP pour monter de niveau\r\net acheter de "
          "nouveaux magasins, alors consultez-le régulièrement.",
          "Это меню задач, поможет нам получить больше опыта и повысить уровень, чтобы покупать новые магазины, "
          "поэтому обязательно проверяйте это регулярно."},
         {"Ok", "حسنا", "D'accord", "Ок"}},
        {{"Now, Let's Start!\r\nFirst, let's head to the farm and plant some fruits.",
          "الآن، لنبدأ!\r\nأولا، لنذهب إلى المزرعة ونزرع بعض الفواكه.",
          "Maintenant, commençons!\r\nD'abord, allons à la ferme planter des fruits.",
          "А теперь начнём!\r\nСначала отправимся на ферму и посадим фрукты."},
         {"Let's Go!", "هيا بنا!", "Allons-y!", "Пойдем!"}},
    };
    return rows;
}

// Three phrases, each in the same four languages: the shop's title, the short offer and the longer
// one. They are matched by position alone. The amount of 40 is part of the wording and is not
// filled in from a value, so it stands in eight strings, and a different amount means editing all
// eight.
const ShopWords& CityShopWords() {
    static const ShopWords words = {
        {"Store", "المتجر", "boutique", "магазин"},
        {"Get 40$", "احصل على $40", "Obtenez 40 $", "Получи 40 $"},
        {"Watch a video ad and gain a 40$", "شاهد إعلان فيديو واحصل على 40$", "Regardez une annonce vidéo et gagnez 40 $",
         "Посмотрите видеорекламу и получите 40 $"},
    };
    return words;
}

}  // namespace tutorials
