// Replays the map reader's seed corpus (and anything the fuzzer found and was
// added to it) through the same checks the fuzzer makes.

#include "map_reader_check.h"

#include <QtTest>

class MapReaderCorpusTest : public QObject {
    Q_OBJECT

private slots:
    void readerKeepsItsPromises_data();
    void readerKeepsItsPromises();
};

void MapReaderCorpusTest::readerKeepsItsPromises_data() {
    QTest::addColumn<QString>("file");
    const QDir corpus(ZEZIVIV_CORPUS_DIR);
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

void MapReaderCorpusTest::readerKeepsItsPromises() {
    QFETCH(QString, file);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // Aborts the test program when a promise is broken.
    zeziviv::checkMapReader({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             static_cast<std::size_t>(bytes.size())});
}

QTEST_APPLESS_MAIN(MapReaderCorpusTest)
#include "test_map_reader_corpus.moc"
