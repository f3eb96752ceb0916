// Replays the seed corpora of the text-form fuzzer and of the save fuzzer (and
// anything the fuzzers found and was added to them) through the same checks the
// fuzzers make.

#include "map_save_check.h"
#include "map_text_check.h"

#include <QtTest>

namespace {

void addCorpus(const char* folder) {
    QTest::addColumn<QString>("file");
    const QDir corpus(QString::fromLatin1(folder));
    const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& name : files)
        QTest::newRow(qPrintable(name)) << corpus.filePath(name);
}

QByteArray contentOf(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

std::span<const std::uint8_t> byteSpan(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

} // namespace

class FuzzCorporaTest : public QObject {
    Q_OBJECT

private slots:
    void textReaderKeepsItsPromises_data() { addCorpus(ZEZIVIV_TEXT_CORPUS_DIR); }
    void textReaderKeepsItsPromises() {
        QFETCH(QString, file);
        // Aborts the test program when a promise is broken.
        zeziviv::checkMapText(byteSpan(contentOf(file)));
    }

    void saveKeepsItsPromises_data() { addCorpus(ZEZIVIV_SAVE_CORPUS_DIR); }
    void saveKeepsItsPromises() {
        QFETCH(QString, file);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        zeziviv::checkMapSave(byteSpan(contentOf(file)), folder.path().toStdString());
    }
};

QTEST_GUILESS_MAIN(FuzzCorporaTest)
#include "test_text_and_save_corpora.moc"
