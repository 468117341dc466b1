// The help text and index that ship beside the program: a topic for every
// help topic any control of the program names, each fitting the help
// window, and an index made from the text that points at each topic's
// first text line.
#include <set>

#include "app/menus.h"
#include "help/help_index_file.h"
#include "help/help_text_file.h"
#include "tests/help/help_fixture.h"

namespace {

// The topics of the dialogs and windows that the menu walk below does not
// open itself: nested dialogs, zooms, choosers, browsers, and the topics
// the help subsystem names.
constexpr int NAMED_TOPICS[] = {
    5,   6,   10,  11,  21,  22,  30,  31,  32,  33,  34,  35,  36,  37,  38,  39,  41,
    42,  51,  61,  62,  71,  81,  91,  101, 102, 111, 112, 113, 114, 115, 116, 117, 121,
    122, 123, 131, 141, 151, 161, 165, 171, 172, 181, 182, 191, 192, 193, 299, 532,
};

std::set<int> seenTopics;

// F1 inside whatever a menu item opened: the topics of every control that
// can have the focus there.
void NoteDialogTopics(int helpTopic) {
    seenTopics.insert(helpTopic);
    Control* const* controls = ActiveControls();
    for (int i = 0; controls[i] != nullptr; ++i) seenTopics.insert(controls[i]->helpTopic);
}

class ShippedHelpTest : public HelpTest {
protected:
    void SetUp() override {
        HelpTest::SetUp();
        std::snprintf(ProgramDirectory, sizeof ProgramDirectory, "%s/", KVX_DATA_DIR);
        std::string problem;
        HelpTextFile file;
        ASSERT_EQ(LoadHelpTextFile(std::string(KVX_DATA_DIR) + "/" + HELP_TEXT_FILE_NAME, file), RC_OK);
        text_ = file.text;
        ASSERT_TRUE(ReadHelpTopics(text_, topics_, problem)) << problem;
    }
    const HelpTopic* Topic(int number) const {
        for (const HelpTopic& topic : topics_)
            if (topic.number == number) return &topic;
        return nullptr;
    }
    // Opens what every menu item opens, with F1 and then Esc to leave it.
    void WalkMenus() {
        seenTopics.clear();
        UseBuiltHelpFiles();
        SetHelpPresenter(NoteDialogTopics);
        ASSERT_EQ(BuildMenus(), RC_OK);
        const struct {
            Control* const* items;
            int count;
            int mode;
        } groups[] = {
            {menuSurface.titles, MENU_TITLE_COUNT, UI_MENU_BAR},
            {menuSurface.fileItems, FILE_ITEM_COUNT, UI_FILE_MENU},
            {menuSurface.printItems, PRINT_ITEM_COUNT, UI_PRINT_MENU},
            {menuSurface.exportItems, EXPORT_ITEM_COUNT, UI_EXPORT_MENU},
            {menuSurface.helpItems, HELP_ITEM_COUNT, UI_HELP_MENU},
            {menuSurface.layoutItems, LAYOUT_ITEM_COUNT, UI_LAYOUT_MENU},
        };
        for (const auto& group : groups) {
            for (int i = 0; i < group.count; ++i) {
                Control* item = group.items[i];
                if (item == nullptr) continue;
                seenTopics.insert(item->helpTopic);
                if (group.mode == UI_MENU_BAR || !OpensAWindow(*item)) continue;
                focusedControl = item;
                SetUiMode(group.mode);
                Queue({{KEY_F1}, {KEY_ESC}, {KEY_ESC}});
                static_cast<void>(item->onActivate(*item));
                while (console_->PendingInput() > 0) GetKey();
            }
        }
    }
    // New, Save and Exit act at once; Print and Export open menus.
    static bool OpensAWindow(const Control& item) {
        for (int index : {FILE_NEW, FILE_SAVE, FILE_EXIT, FILE_PRINT, FILE_EXPORT})
            if (&item == &FileItem(index)) return false;
        return item.onActivate != nullptr;
    }

    std::string text_;
    std::vector<HelpTopic> topics_;
};

TEST_F(ShippedHelpTest, EveryTopicTheProgramUsesIsThereAndFitsTheWindow) {
    WalkMenus();
    std::set<int> used(std::begin(NAMED_TOPICS), std::end(NAMED_TOPICS));
    used.insert(seenTopics.begin(), seenTopics.end());
    used.erase(-1);
    // The walk reached the Help Index and the About box through the menu.
    EXPECT_TRUE(seenTopics.count(532) == 1 && seenTopics.count(193) == 1);
    for (int number : used) {
        const HelpTopic* topic = Topic(number);
        ASSERT_NE(topic, nullptr) << "no help topic " << number;
        EXPECT_GT(topic->titleLine.size(), 1u) << number;
        EXPECT_FALSE(topic->lines.empty()) << number;
        EXPECT_LE(topic->lines.size(), static_cast<std::size_t>(HELP_TEXT_LINES)) << number;
        for (const std::string& line : topic->lines)
            EXPECT_LE(line.size(), static_cast<std::size_t>(HELP_TEXT_COLUMNS)) << number << ": " << line;
    }
    // And no topic is shipped twice, nor one that nothing shows.
    std::set<int> shipped;
    for (const HelpTopic& topic : topics_) {
        EXPECT_TRUE(shipped.insert(topic.number).second) << "topic " << topic.number << " twice";
        if (topic.number != PRODUCT_LINE_TOPIC) {
            EXPECT_EQ(used.count(topic.number), 1u) << topic.number;
        }
    }
}

TEST_F(ShippedHelpTest, TheBuiltIndexPointsAtEachTopicsFirstTextLine) {
    std::vector<HelpIndexEntry> entries;
    ASSERT_EQ(ReadHelpIndex(BuiltProgramDirectory() + HELP_INDEX_FILE_NAME, entries), RC_OK);
    ASSERT_EQ(entries.size(), topics_.size() - 1);
    std::size_t t = 0;
    for (const HelpIndexEntry& entry : entries) {
        if (topics_[t].number == PRODUCT_LINE_TOPIC) ++t;
        const HelpTopic& topic = topics_[t++];
        EXPECT_EQ(entry.title, topic.titleLine.substr(1)) << topic.number;
        EXPECT_LE(entry.title.size(), static_cast<std::size_t>(HELP_INDEX_TITLE_LIMIT));
        ASSERT_LT(static_cast<std::size_t>(entry.offset), text_.size());
        EXPECT_EQ(text_.substr(entry.offset, topic.lines[0].size()), topic.lines[0]) << topic.number;
        // The line before it is the empty skipped line, and before that the title.
        EXPECT_EQ(text_.substr(entry.offset - topic.titleLine.size() - 2, topic.titleLine.size() + 2),
                  topic.titleLine + "\n\n") << topic.number;
    }
    // The help text shipped beside the program is the one the index was made from.
    EXPECT_EQ(ReadWholeFile(BuiltProgramDirectory() + HELP_TEXT_FILE_NAME), text_);
}

TEST_F(ShippedHelpTest, TheProductLineIsStoredWith128AddedToEachCharacter) {
    const HelpTopic* product = Topic(PRODUCT_LINE_TOPIC);
    ASSERT_NE(product, nullptr);
    ASSERT_FALSE(product->titleLine.empty());
    for (char c : product->titleLine) EXPECT_GE(static_cast<unsigned char>(c), 128u + ' ');
}

}  // namespace
