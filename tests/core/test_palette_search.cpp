// Finding a component in the palette: what a search shows, and which node
// Enter chooses.

#include "core/catalogue/palette_search.h"

#include <QtTest>

using namespace zeziviv;

namespace {

// A string_view need not end in a null, so the size is passed along with the data; keys are read
// as UTF-8.
QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// Keys in the order the nodes are given, so a comparison checks order as well as membership.
QStringList keys(const std::vector<const PaletteNode*>& nodes) {
    QStringList list;
    for (const PaletteNode* node : nodes)
        list << text(node->key);
    return list;
}

} // namespace

class PaletteSearchTest : public QObject {
    Q_OBJECT

private slots:
    void nodesAreShownCategoryByCategory();
    void searchShowsTheNodesHoldingTheText_data();
    void searchShowsTheNodesHoldingTheText();
    void emptyTextShowsEveryComponent();
    void enterChoosesTheFirstNodeShown_data();
    void enterChoosesTheFirstNodeShown();
};

// The shown order holds category entries as well as components, 80 in all, each category such as
// DOORS or SCENERY standing before the nodes that follow it.
void PaletteSearchTest::nodesAreShownCategoryByCategory() {
    QStringList order;
    for (const PaletteNode* node : paletteShownOrder())
        order << text(node->key);
    QCOMPARE(order.size(), 80);
    // FloorA to FloorZ take indexes 1 to 26, so DOORS comes at 27.
    QCOMPARE(order.mid(0, 3), (QStringList{"MT", "FloorA", "FloorB"}));
    QCOMPARE(order.mid(26, 4), (QStringList{"FloorZ", "DOORS", "CDoor", "ODoor"}));
    // The targets inserted after the walls stand under Targets, before Scenery.
    QCOMPARE(order.mid(41, 3), (QStringList{"CARGO", "COMPCON1", "COMPCON2"}));
    QCOMPARE(order.mid(51, 4), (QStringList{"CRYOSE", "CRYOSW", "SCENERY", "WallA"}));
    QCOMPARE(order.last(), QString("WallZ"));
}

void PaletteSearchTest::searchShowsTheNodesHoldingTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    // A node matches when its caption or key holds the text, with case ignored and outer spaces
    // dropped; the results keep the shown order.
    QTest::newRow("a caption") << "pump"
                               << QStringList{"AIRPUMP1", "AIRPUMP2", "AIRPUMP3", "AIRPUMP4"};
    QTest::newRow("a key, of a node without a caption") << "walle" << QStringList{"WallE"};
    QTest::newRow("a key that is no caption") << "compcon2" << QStringList{"COMPCON2"};
    QTest::newRow("the start of a caption") << "Clo" << QStringList{"CDoor"};
    QTest::newRow("case ignored") << "cLOSED dOOR" << QStringList{"CDoor"};
    QTest::newRow("spaces inside kept") << "air pump 3" << QStringList{"AIRPUMP3"};
    QTest::newRow("spaces around dropped") << "  cryo ne " << QStringList{"CRYONE"};
    // Text matching a category's caption brings in the nodes under it, while the category entry
    // itself is left out.
    QTest::newRow("a category: all its nodes")
        << "entry" << QStringList{"SEP", "MAR1", "MAR2", "BLIP", "MEP"};
    // In shown order MAR2, among the entry nodes, comes before COMPCON2 and AIRPUMP2.
    QTest::newRow("a digit") << "2" << QStringList{"MAR2", "COMPCON2", "AIRPUMP2"};
    QTest::newRow("punctuation") << "!" << QStringList{"BLIP"};
    QTest::newRow("no match") << "ladder" << QStringList{};
    // The whole text must be found: wallee is one letter longer than WallE and matches nothing.
    QTest::newRow("no match, one letter past a key") << "wallee" << QStringList{};
}

void PaletteSearchTest::searchShowsTheNodesHoldingTheText() {
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    const QByteArray bytes = text.toUtf8();
    QCOMPARE(keys(paletteSearch(bytes.toStdString())), shown);
}

// Empty and blank text both give 75 nodes, none of them a category, which leaves 5 of the 80 shown
// entries out.
void PaletteSearchTest::emptyTextShowsEveryComponent() {
    for (const char* empty : {"", "   "}) {
        const std::vector<const PaletteNode*> all = paletteSearch(empty);
        QCOMPARE(all.size(), std::size_t{75});
        QVERIFY(std::none_of(all.begin(), all.end(),
                             [](const PaletteNode* node) { return isCategory(*node); }));
    }
}

// Enter takes the first node the same search would show, or nothing when no node is shown.
void PaletteSearchTest::enterChoosesTheFirstNodeShown_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first"); // empty: nothing is chosen
    QTest::newRow("one match") << "Clo"
                               << "CDoor";
    QTest::newRow("first of four") << "pump"
                                   << "AIRPUMP1";
    // FloorA is the first shown node whose caption or key holds an o, ahead of every door.
    QTest::newRow("a floor before a door") << "o"
                                           << "FloorA";
    QTest::newRow("first of five captions") << "con"
                                            << "DAMPINGCONTROLS";
    QTest::newRow("a wall by its key") << "WALLE"
                                       << "WallE";
    // A category's caption chooses the first node under it, CAT, never the category entry.
    QTest::newRow("a category's first node") << "targets"
                                             << "CAT";
    QTest::newRow("empty text") << ""
                                << "";
    QTest::newRow("only spaces") << "  "
                                 << "";
    QTest::newRow("no match") << "ladder"
                              << "";
}

void PaletteSearchTest::enterChoosesTheFirstNodeShown() {
    QFETCH(QString, text);
    QFETCH(QString, first);
    // A null node stands for nothing chosen and compares as an empty string.
    const PaletteNode* node = firstFound(text.toStdString());
    QCOMPARE(node ? QString::fromLatin1(node->key.data(), static_cast<qsizetype>(node->key.size()))
                  : QString(),
             first);
}

QTEST_APPLESS_MAIN(PaletteSearchTest)
#include "test_palette_search.moc"
