// The shipped German translation against the template the build made from the sources:
// every text translated and finished, none left over, and every placeholder kept.

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message element of a .ts file. Its context is not stored here, because it is half of the key
// in Messages.
struct Message {
    QString source;
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished", or empty for a finished one
};

// (context, source) -> message
using Messages = QMap<QPair<QString, QString>, Message>;

// Reads the file in one forward pass. An unreadable or malformed file ends the whole test program
// through qFatal(), so the tests never see a partly read map.
Messages readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    Messages messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The name comes once, ahead of its context's messages, so it has to outlive each
            // message and stays in force until the next one.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts from empty fields, so nothing of the previous message carries over.
            message = {};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes belong to the start element and must be taken before
            // readElementText(), which moves the reader on to the end element.
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            // The translation completes a message, so it is stored here, and its source must have
            // been read by then. A second message with the same context and source replaces the
            // first.
            messages.insert({context, message.source}, message);
        }
    }
    // atEnd() also turns true after a parse error, so only this check tells a broken file from a
    // finished one.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The arguments a text takes: %1 to %99 (%L1 is %1 in the locale's digits) and %n. A
// lone % ("100%", "%2%.") is no placeholder.
QSet<QString> placeholders(const QString& text) {
    // The second digit is taken when there is one, so "%12" gives "12" and not "1". A zero cannot
    // start a number.
    static const QRegularExpression placeholder(QStringLiteral("%L?([1-9][0-9]?|n)"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

QString described(const QPair<QString, QString>& key) {
    return key.first + QStringLiteral(": \"") + key.second + QLatin1Char('"');
}

} // namespace

// Both files are read when the test object is constructed, before the first test runs, and the
// tests only read the maps.
class TranslationFileTest : public QObject {
    Q_OBJECT
    Messages sources = readTs(QStringLiteral(TORVANE_TRANSLATION_TEMPLATE));
    Messages german = readTs(QStringLiteral(TORVANE_GERMAN_TRANSLATION));

private slots:
    void placeholdersAreFound_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << "Cut" << QStringList{};
        QTest::newRow("repeated") << "(%1 x %1 pixels)" << QStringList{"1"};
        // The % after "%2" is followed by a full stop and the last one by nothing, so only "2" is
        // found.
        QTest::newRow("percent signs") << "at %2%. at 100%" << QStringList{"2"};
        QTest::newRow("localised") << "%L3 s" << QStringList{"3"};
        QTest::newRow("two digits") << "%12 and %2" << QStringList{"12", "2"};
        QTest::newRow("plural") << "%n elements" << QStringList{"n"};
    }
    void placeholdersAreFound() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(placeholders(text), QSet<QString>(expected.begin(), expected.end()));
    }

    // Guards the next test: with an empty template its loop would have nothing to check and would
    // pass.
    void templateHoldsTheProgramsTexts() {
        QVERIFY(sources.contains({QStringLiteral("Command"), QStringLiteral("&File")}));
        // The kind table's texts, marked in the model with translatable().
        QVERIFY(sources.contains({QStringLiteral("ElementKind"), QStringLiteral("&AND")}));
        QVERIFY(sources.contains({QStringLiteral("ElementMenu"), QStringLiteral("Change Switch")}));
    }

    void everyTextOfTheSourcesIsTranslated() {
        QStringList missing;
        for (auto it = sources.cbegin(); it != sources.cend(); ++it) {
            const auto found = german.constFind(it.key());
            // The end check has to come first, since the other two dereference the iterator. An
            // entry with any type attribute counts as not translated, even if it has text.
            if (found == german.cend() || !found->type.isEmpty() || found->translation.isEmpty())
                missing << described(it.key());
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not translated (run the update_translations target "
                                           "and translate):\n") +
                            missing.join(QLatin1Char('\n'))));
    }

    void noTranslationIsLeftOver() {
        QStringList leftOver;
        for (auto it = german.cbegin(); it != german.cend(); ++it) {
            // The type is not looked at, so an entry kept as obsolete or vanished is reported too
            // once the template lacks its key.
            if (!sources.contains(it.key()))
                leftOver << described(it.key());
        }
        QVERIFY2(leftOver.isEmpty(), qPrintable(leftOver.join(QLatin1Char('\n'))));
    }

    void translationsKeepThePlaceholders() {
        QStringList changed;
        for (auto it = german.cbegin(); it != german.cend(); ++it) {
            // Compares sets, so a translation may reorder or repeat arguments: "%1 of %2" matches
            // "%2 von %1".
            if (placeholders(it->source) != placeholders(it->translation))
                changed << described(it.key()) + QStringLiteral(" -> \"") + it->translation +
                               QLatin1Char('"');
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    }

    // A text with a mnemonic keeps one, and a text without one gets none.
    void translationsKeepTheMnemonic() {
        static const QRegularExpression mnemonic(QStringLiteral("&[^&]"));
        QStringList changed;
        for (auto it = german.cbegin(); it != german.cend(); ++it) {
            // Compares only whether a mnemonic is present, so the translation is free to use
            // another letter.
            if (it->source.contains(mnemonic) != it->translation.contains(mnemonic))
                changed << described(it.key());
        }
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TranslationFileTest)
#include "TranslationFileTest.moc"
