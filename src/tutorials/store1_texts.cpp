/*
 * Holds the wording of the first store's tutorial as one ordered table of twelve rows.
 * TutorialManagerStore01 passes it through FillTables once, and from then on its step index picks
 * a row by position, so the row order is part of the step machine. Rows 5, 7, 9 and 11 are empty
 * because those steps wait for the game or reload the scene instead of typing. Adding, removing or
 * moving a row shifts the ones after it and needs the same change in the switch of SetNexttext.
 */
#include "tutorials/tutorial_manager_store01.h"

namespace tutorials {

namespace {
// The slots run English, Arabic, French, Russian, as in the rows below; a text in the wrong slot
// still compiles and shows up under another language.
const Words kEmpty = {"", "", "", ""};
// Defined after kEmpty because it copies it, and objects at namespace scope in one file are
// initialised from top to bottom. These rows hold the later texts at their numbers: without the
// ones at 5 and 7, "Nice Job!" would sit at 6 instead of 8.
const TextRow kEmptyRow = {kEmpty, kEmpty};
}  // namespace

// Index 6 gives the "first customer" text and index 7 an empty row, which matches case 6 typing a
// text and case 7 setting index to 8 by itself.
const std::vector<TextRow>& Store1Rows() {
    // As a local static the table is built on the first call and lives until the program ends, so
    // the returned reference stays valid. A row carries all four languages, so another language
    // needs no new table.
    static const std::vector<TextRow> rows = {
        {{"Welcome to the business itself!\r\nCustomers will come to order juices, and you have to serve them on time! "
          "else they will leave and you will lose money.",
          "مرحبا بك في العمل نفسه!\r\nسيأتي الزبائن لطلب العصائر، وعليك خدمتهم في الوقت المناسب! وإلا سيغادرون "
          "وستخسر المال.",
          "Bienvenue dans le commerce lui-même!\r\nLes clients viendront commander des jus, servez-les à temps! sinon "
          "ils partiront et vous perdrez de l'argent.",
          "Добро пожаловать в сам бизнес!\r\nПокупатели будут заказывать соки, обслуживайте их вовремя! иначе они уйдут, "
          "и вы потеряете деньги."},
         {"Ok", "حسنا", "D'accord", "ОК"}},
        {{"First, keep in mind that\r\nyou can change the price of juices.",
          "أولا، تذكر أنه\r\nيمكنك تغيير سعر العصائر.",
          "D'abord, n'oubliez pas que\r\nvous pouvez changer le prix des jus.",
          "Во-первых, помните, что\r\nвы можете менять цены на соки."},
         {"How?", "كيف؟", "Comment?", "Как?"}},
        {{"Low price = High customers number.\r\nMedium price = Medium customers number.\r\nHigh price = Low customers "
          "number.",
          "سعر منخفض = عدد زبائن كبير.\r\nسعر متوسط = عدد زبائن متوسط.\r\nسعر مرتفع = عدد زبائن قليل.",
          "Prix bas = nombre de clients élevé.\r\nPrix moyen = nombre de clients moyen.\r\nPrix élevé = faible nombre "
          "de clients.",
          "Низкая цена = много покупателей.\r\nСредняя цена = среднее число покупателей.\r\nВысокая цена = мало "
          "покупателей."},
         {"I see", "فهمت", "D'accord", "Понимаю"}},
        {{"You will lose money if unavailable fruit is ordered. But, you can adjust prices to balance the customer's "
          "demand with the number of available fruits, that's the economy!",
          "ستخسر المال إذا طُلبت فاكهة غير متوفرة. لكن يمكنك ضبط الأسعار لتوازن طلب الزبائن مع عدد الفواكه المتوفرة، "
          "هذا هو الاقتصاد!",
          "Vous perdrez de l'argent si un fruit absent est commandé. Mais vous pouvez ajuster les prix pour équilibrer "
          "la demande avec les fruits disponibles, c'est l'économie!",
          "Вы потеряете деньги, если закажут фрукт, которого нет. Но цены можно менять, чтобы уравновесить спрос с "
          "числом фруктов, это и есть экономика!"},
         {"Aha!", "آها!", "Aha!", "Ага!"}},
        {{"Okay, let's get down to business,\r\nlet's wait for our first ever customer.",
          "حسنًا ، لنبدأ العمل\r\nدعنا ننتظر أول عميل لنا.",
          "Bien, passons aux choses sérieuses,\r\nattendons notre tout premier client.",
          "Итак, за дело,\r\nподождём нашего самого первого покупателя."},
         {"Ok", "حسنا", "Bien", "ОК"}},
        kEmptyRow,
        {{"And here is our first customer!\r\nLet's serve him right away!\r\nPull an empty cup over the blender.",
          "وها هو أول زبون لنا!\r\nلنخدمه فورا!\r\nاسحب كوبا فارغا إلى الخلاط.",
          "Et voici notre premier client!\r\nServons-le tout de suite!\r\nTirez un gobelet vide sur le mixeur.",
          "И вот наш первый покупатель!\r\nДавай обслужим его прямо сейчас!\r\nПоставьте над блендером пустую чашку."},
         {"Ok", "حسنا", "D'accord", "ОК"}},
        kEmptyRow,
        {{"Nice Job!\r\nAlways remember to collect cash, so that another customer can come and order.",
          "عمل رائع!\r\nتذكر دائما جمع النقود، حتى يأتي زبون آخر ويطلب.",
          "Bon travail!\r\nPensez toujours à ramasser l'argent, pour qu'un autre client vienne commander.",
          "Отлично!\r\nВсегда собирайте деньги, чтобы пришёл и заказал другой покупатель."},
         {"Ok", "حسنا", "Bien", "ОК"}},
        kEmptyRow,
        {{"Well done! you got your first cash in the business.\r\nNow the journey is yours!\r\nGood Luck! and see you "
          "soon King!",
          "أحسنت! حصلت على أول نقود في العمل.\r\nالآن الرحلة رحلتك!\r\nحظا سعيدا! ونراك قريبا يا ملك!",
          "Bravo! vous avez gagné votre premier argent.\r\nMaintenant l'aventure est à vous!\r\nBonne chance! et à "
          "bientôt, King!",
          "Молодец! вы получили первые деньги в бизнесе.\r\nТеперь путь за вами!\r\nУдачи! и до скорой встречи, "
          "Король!"},
         {"Ok", "حسنا", "Ça va!", "ОК"}},
        kEmptyRow,
    };
    return rows;
}

}  // namespace tutorials
