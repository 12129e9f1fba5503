/*
 * Supplies the second store's tutorial with its words, as a table of five rows addressed by
 * position. Rows 0, 1 and 3 carry a text, while 2 and 4 are blank in text and caption and keep the
 * numbering. Callers get a read-only reference to the whole table and still have to choose the
 * language.
 */
#include "tutorials/tutorial_manager_store2.h"

namespace tutorials {

namespace {
const Words kEmpty = {"", "", "", ""};
// One caption serves the three texts, so a change here reaches rows 0, 1 and 3 together; the slots
// run English, Arabic, French, Russian.
const Words kOk = {"Ok", "حسنا", "D'accord", "ОК"};
}  // namespace

const std::vector<TextRow>& Store2Rows() {
    // Filled once, on the first call, and kept until the program ends. The blank row at 2 must
    // stay: without it "Good Job!" would move from 3 to 2.
    static const std::vector<TextRow> rows = {
        {{"What an achievement!\r\nYou are really a real businessman! Let me help you understand what to do in here.",
          "يا له من إنجاز!\r\nأنت حقا رجل أعمال حقيقي! دعني أساعدك على فهم ما عليك فعله هنا.",
          "Quelle réussite!\r\nVous êtes vraiment un vrai homme d'affaires! Laissez-moi vous aider à comprendre ce "
          "qu'il faut faire ici.",
          "Какое достижение!\r\nВы действительно настоящий бизнесмен! Позвольте мне помочь вам понять, что здесь "
          "делать."},
         kOk},
        {{"To make a juice, you have to add this ingredients in the blender (fruit, ice, sugar and water), this board "
          "here will help you know what needs to be added, keep eyes on it!",
          "لصنع عصير، عليك إضافة هذه المكونات في الخلاط (فاكهة، ثلج، سكر وماء)، وهذه اللوحة هنا ستساعدك على معرفة ما "
          "يجب إضافته، راقبها!",
          "Pour faire un jus, ajoutez ces ingrédients dans le mixeur (fruit, glace, sucre et eau), ce tableau vous "
          "aidera à savoir ce qu'il faut ajouter, gardez-le à l'œil!",
          "Чтобы сделать сок, добавьте в блендер эти ингредиенты (фрукт, лёд, сахар и воду), эта доска подскажет, что "
          "нужно добавить, следите за ней!"},
         kOk},
        {kEmpty, kEmpty},
        {{"Good Job! you mastered it!\r\nThat was all you need to know to make a juice here, you can continue working "
          "now. Good luck, King!",
          "عمل رائع! لقد أتقنته!\r\nهذا كل ما تحتاج معرفته لصنع عصير هنا، يمكنك متابعة العمل الآن. حظا سعيدا يا ملك!",
          "Bon travail! vous maîtrisez!\r\nC'est tout ce qu'il faut savoir pour faire un jus ici, vous pouvez continuer "
          "à travailler. Bonne chance, King!",
          "Отличная работа! вы освоили это!\r\nЭто всё, что нужно знать, чтобы делать здесь сок, можете продолжать "
          "работу. Удачи, Король!"},
         kOk},
        {kEmpty, kEmpty},
    };
    return rows;
}

}  // namespace tutorials
