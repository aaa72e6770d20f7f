#include "Campaign.h"

#include "Designs.h"
#include "SheetReader.h"
#include "TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

Q_DECLARE_METATYPE(Campaign)

using Change = std::function<void(Campaign&)>;
Q_DECLARE_METATYPE(Change)

namespace {
const QString unicodeName = QStringLiteral("Kampagne \u00FC \u65E5\u672C \U0001F600.orvanta");

QByteArray validJsonWith(const char* key, const QJsonValue& value)
{
    QJsonObject root = QJsonDocument::fromJson(CampaignFile::toJson(Campaign(), QDir::tempPath())).object();
    root.insert(QLatin1String(key), value);
    return QJsonDocument(root).toJson();
}
} // namespace

/** The campaign file: round trip, image fallbacks, missing parts, and every file it refuses. */
class TestCampaign final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void roundTrip_data();
    void roundTrip();
    void imageFallback_data();
    void imageFallback();
    void missingCatalogueEntry();
    void imageThatIsNoPicture_data();
    void imageThatIsNoPicture();
    void imageAsNamed_data();
    void imageAsNamed();
    void formatVersion_data();
    void formatVersion();
    void ratingInFile_data();
    void ratingInFile();
    void missingLogo();
    void badFile_data();
    void badFile();
    void unwritableTarget_data();
    void unwritableTarget();
    void sizeAtTheLimit_data();
    void sizeAtTheLimit();

private:
    QString image(const QString& relative) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCampaign::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestCampaign::image(const QString& relative) const
{
    return QDir::toNativeSeparators(writeFile(m_dir->filePath(relative), pictureBytes("PNG")));
}

void TestCampaign::roundTrip_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("the window's defaults") << Change([](Campaign&) {});
    QTest::newRow("every text in Unicode") << Change([](Campaign& c) {
        const QString text = QStringLiteral("\u00C4\u00DF \u0416 \u03A9 \u4E2D\u6587 \U0001F680 \"q\" \\ <b>&amp;");
        for (QString* field : {&c.mainTitle, &c.review, &c.ctaUrl, &c.bonusHeadline, &c.catalogueEntry, &c.productId,
                               &c.ctaTitle, &c.ctaText, &c.bonusInstructions, &c.pdfFileName, &c.deliveryUrl})
            *field = text + QString::number(quintptr(field) % 97);
    });
    QTest::newRow("CR LF in review, instructions and identifier") << Change([](Campaign& c) {
        c.review = QStringLiteral("one\r\ntwo\r\n\r\nthree\r\n");
        c.bonusInstructions = QStringLiteral("\r\nstep 1\r\nstep 2");
        c.catalogueEntry = QStringLiteral("SEO Traffic Toolkit");
        c.productId = QStringLiteral("AB12\r\n");
    });
    QTest::newRow("own bonus, image paths with blanks and Unicode") << Change([](Campaign& c) {
        c.ownBonus = true;
        c.deliveryUrl = QStringLiteral("https://example.org/my-bonus");
        c.affiliateImagePath = QStringLiteral("IMAGES/my cover \u00E9\u00E8.png");
        c.ownBonusImagePath = QStringLiteral("IMAGES/sub folder/b\u00F6nus  2.gif");
    });
    QTest::newRow("create options the other way") << Change([](Campaign& c) {
        c.fitToContent = false;
        c.saveWebPage = true;
    });
    QTest::newRow("everything empty") << Change([](Campaign& c) {
        for (QString* field : {&c.mainTitle, &c.ctaUrl, &c.bonusHeadline, &c.ctaTitle, &c.ctaText, &c.deliveryUrl})
            field->clear();
    });
    QTest::newRow("a design and a whole brand") << Change([](Campaign& c) {
        c.design = QStringLiteral("Calm");
        c.brand = {"#112233", "#000000", "#FFFFFF", "DejaVu Serif", "Liberation Sans", "IMAGES/logo \u00E9.png", {}};
    });
    QTest::newRow("a brand of one colour") << Change([](Campaign& c) { c.brand.accentColor = "#abcdef"; });
    QTest::newRow("every tracking tag") << Change([](Campaign& c) {
        c.utmSource = QStringLiteral("pdf");
        c.utmMedium = QStringLiteral("bonus page");
        c.utmCampaign = QStringLiteral("spring\u00E9");
        c.utmContent = QStringLiteral("a&b=c");
        c.utmTerm = QStringLiteral("x");
    });
    QTest::newRow("review blocks, descriptions, language and engine") << Change([](Campaign& c) {
        c.rating = QStringLiteral("4.5");
        c.pros = QStringLiteral("fast\r\n\r\ncheap \u00E9");
        c.cons = QStringLiteral("\"none\" <b>");
        c.verdict = QStringLiteral("Buy it.");
        c.affiliateImageAlt = QStringLiteral("The cover");
        c.bonusImageAlt = QStringLiteral("The checklist");
        c.language = QStringLiteral("pt-BR");
        c.engine = QStringLiteral("chromium");
    });
    QTest::newRow("a rating of 0 and the engine made empty") << Change([](Campaign& c) {
        c.rating = QStringLiteral("0");
        c.engine = QString();
    });
    QTest::newRow("an engine the list lacks, kept as named") << Change([](Campaign& c) { c.engine = "prince"; });
    QTest::newRow("a 1 MB review") << Change([](Campaign& c) { c.review = QString(1024 * 1024, QChar(0x00E9)); });
}

void TestCampaign::roundTrip()
{
    QFETCH(Change, change);
    Campaign saved;
    change(saved);
    // Image paths name real files, so nothing is reported missing.
    for (QString* path : {&saved.affiliateImagePath, &saved.ownBonusImagePath, &saved.brand.logoPath})
        if (path->startsWith(QLatin1String("IMAGES/")))
            *path = image(*path);
    const QString file = m_dir->filePath(unicodeName);
    const CampaignFile::SaveResult written = CampaignFile::write(file, saved);
    QVERIFY2(written.ok, qPrintable(written.error));
    const CampaignFile::ReadResult read = CampaignFile::read(file);
    QVERIFY2(read.campaign, qPrintable(read.error));
    QCOMPARE(read.missing, QStringList());
    QVERIFY(*read.campaign == saved);
    QVERIFY(read.error.isEmpty());
}

void TestCampaign::imageFallback_data()
{
    QTest::addColumn<bool>("copyImages");
    QTest::addColumn<bool>("keepOriginals");
    QTest::addColumn<QString>("expected"); // "copy", "original" or "missing"
    QTest::newRow("folder copied whole: its own images") << true << true << "copy";
    QTest::newRow("folder moved whole: its own images") << true << false << "copy";
    QTest::newRow("only the file copied: the saved paths") << false << true << "original";
    QTest::newRow("images gone: reported, the rest opens") << false << false << "missing";
}

void TestCampaign::imageFallback()
{
    QFETCH(bool, copyImages);
    QFETCH(bool, keepOriginals);
    QFETCH(QString, expected);
    Campaign saved;
    saved.affiliateImagePath = image("old place/pics/cover image.png");
    saved.ownBonusImagePath = image("old place/bonus.gif");
    saved.mainTitle = QStringLiteral("kept");
    QVERIFY(CampaignFile::write(m_dir->filePath("old place/c.orvanta"), saved).ok);

    QVERIFY(QDir(m_dir->path()).mkpath("new place/pics"));
    QVERIFY(QFile::copy(m_dir->filePath("old place/c.orvanta"), m_dir->filePath("new place/c.orvanta")));
    if (copyImages) {
        QVERIFY(QFile::copy(saved.affiliateImagePath, m_dir->filePath("new place/pics/cover image.png")));
        QVERIFY(QFile::copy(saved.ownBonusImagePath, m_dir->filePath("new place/bonus.gif")));
    }
    if (!keepOriginals)
        QVERIFY(QDir(m_dir->filePath("old place")).removeRecursively());

    const CampaignFile::ReadResult read = CampaignFile::read(m_dir->filePath("new place/c.orvanta"));
    QVERIFY2(read.campaign, qPrintable(read.error));
    QCOMPARE(read.campaign->mainTitle, QStringLiteral("kept"));
    const QString folder = expected == "copy" ? m_dir->filePath("new place") : m_dir->filePath("old place");
    QCOMPARE(read.campaign->affiliateImagePath, QDir::toNativeSeparators(folder + "/pics/cover image.png"));
    QCOMPARE(read.campaign->ownBonusImagePath, QDir::toNativeSeparators(folder + "/bonus.gif"));
    QCOMPARE(read.missing.size(), expected == "missing" ? 2 : 0);
    for (const QString& line : read.missing)
        QVERIFY2(line.contains(folder + "/"), qPrintable(line));
}

void TestCampaign::missingCatalogueEntry()
{
    const QString app = m_dir->filePath("app");
    writeFile(app + "/products/Present.txt", "AB12");
    Campaign saved;
    saved.catalogueEntry = QStringLiteral("Present");
    saved.productId = QStringLiteral("AB12");
    const QString file = m_dir->filePath("c.orvanta");
    QVERIFY(CampaignFile::write(file, saved).ok);
    QCOMPARE(CampaignFile::read(file, app).missing, QStringList());

    QVERIFY(QFile::remove(app + "/products/Present.txt"));
    const CampaignFile::ReadResult read = CampaignFile::read(file, app);
    QVERIFY(read.campaign && *read.campaign == saved);
    QCOMPARE(read.missing.size(), 1);
    QVERIFY2(read.missing.first().contains("\"Present\""), qPrintable(read.missing.first()));
}

void TestCampaign::imageThatIsNoPicture_data()
{
    // The product image as the campaign names it, relative to its folder; "key" holds a private key's text.
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("make"); ///< "key", "picture", "pipe", or "link to key"
    QTest::addColumn<bool>("refused");
    QTest::newRow("a key by its own name") << "home/.ssh/id_rsa"
                                           << "key" << true;
    QTest::newRow("a key climbing out of the folder") << "../outside/id_rsa"
                                                      << "key" << true;
    QTest::newRow("a key named like a picture") << "cover.png"
                                                << "key" << true;
    QTest::newRow("a link named like a picture, to a key") << "cover.png"
                                                           << "link to key" << true;
    QTest::newRow("a pipe named like a picture") << "cover.png"
                                                 << "pipe" << true;
    QTest::newRow("a picture under another suffix") << "cover.txt"
                                                    << "picture" << true;
    QTest::newRow("a picture, suffix in capitals") << "COVER.JPG"
                                                   << "picture" << false;
}

// A campaign from someone else may name any file as its picture; opening it says so, and nothing blocks.
void TestCampaign::imageThatIsNoPicture()
{
    QFETCH(QString, named);
    QFETCH(QString, make);
    QFETCH(bool, refused);
    const QString campaignFolder = m_dir->filePath("campaign");
    const QString path = QDir::cleanPath(campaignFolder + "/" + named);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()) && QDir().mkpath(campaignFolder));
    const QByteArray key = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n";
    if (make == "key")
        writeFile(path, key);
    else if (make == "picture")
        writeFile(path, pictureBytes("picture"));
    else if (make == "pipe")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
        QVERIFY(QFile::link(writeFile(m_dir->filePath("id_rsa"), key), path));
    Campaign saved;
    saved.affiliateImagePath = path;
    saved.mainTitle = QStringLiteral("kept");
    const QString file = campaignFolder + "/c.orvanta";
    QVERIFY(CampaignFile::write(file, saved).ok);

    const CampaignFile::ReadResult read = CampaignFile::read(file);
    QVERIFY2(read.campaign, qPrintable(read.error));
    QCOMPARE(read.campaign->mainTitle, QStringLiteral("kept"));
    QCOMPARE(read.missing.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(read.missing.first().contains('"' + named + '"'), qPrintable(read.missing.first()));
}

void TestCampaign::imageAsNamed_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("make");  ///< "pipe", "picture" or nothing
    QTest::addColumn<QString>("found"); ///< where the path leads, below the test folder or from the root
    QTest::addColumn<QString>("says");
    const QString climb = QString("../").repeated(40);
    QTest::newRow("a pipe, the saved path gone") << "affiliateImage"
                                                 << "cover.png"
                                                 << "pipe"
                                                 << "campaign/cover.png"
                                                 << "\"cover.png\", which is not an ordinary file";
    QTest::newRow("a pipe as the own bonus") << "ownBonusImage"
                                             << "pics/bonus.png"
                                             << "pipe"
                                             << "campaign/pics/bonus.png"
                                             << "which is not an ordinary file";
    QTest::newRow("above the root, as written") << "affiliateImage" << climb + "etc/hostname"
                                                << ""
                                                << "/etc/hostname"
                                                << "\"" + climb + "etc/hostname\", which is not a JPG";
    QTest::newRow("a picture beside the folder") << "affiliateImage"
                                                 << "../pics/cover.png"
                                                 << "picture"
                                                 << "pics/cover.png"
                                                 << "";
}

// The campaign's own words name its pictures; a pipe there is refused as what it is, never looked for elsewhere.
void TestCampaign::imageAsNamed()
{
    QFETCH(QString, key);
    QFETCH(QString, relative);
    QFETCH(QString, make);
    QFETCH(QString, found);
    QFETCH(QString, says);
    if (make.isEmpty() && !QFileInfo::exists(found))
        QSKIP("no such file on this system");
    const QString folder = m_dir->filePath("campaign");
    const QString place = found.startsWith('/') ? found : m_dir->filePath(found);
    QVERIFY(QDir().mkpath(QFileInfo(place).absolutePath()) && QDir().mkpath(folder));
    if (make == "pipe")
        QVERIFY(::mkfifo(QFile::encodeName(place).constData(), 0600) == 0);
    else if (make == "picture")
        writeFile(place, pictureBytes("picture"));
    const QString file = writeFile(
        folder + "/c.orvanta",
        validJsonWith(qPrintable(key), QJsonObject{{"relative", relative}, {"absolute", "/nowhere/gone.png"}}));
    const CampaignFile::ReadResult read = CampaignFile::read(file);
    QVERIFY2(read.campaign, qPrintable(read.error));
    const Campaign& campaign = *read.campaign;
    QCOMPARE(key == "ownBonusImage" ? campaign.ownBonusImagePath : campaign.affiliateImagePath,
             QDir::toNativeSeparators(place));
    QCOMPARE(read.missing.size(), says.isEmpty() ? 0 : 1);
    if (!says.isEmpty())
        QVERIFY2(read.missing.first().contains(says), qPrintable(read.missing.first()));
}

void TestCampaign::badFile_data()
{
    // Bytes for the file; a few rows make something else of the path instead.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("says");
    const auto row = [](const char* name, const QByteArray& bytes, const char* make, const char* says) {
        QTest::newRow(name) << bytes << QString::fromLatin1(make) << QString::fromLatin1(says);
    };
    const QByteArray valid = CampaignFile::toJson(Campaign(), QDir::tempPath());
    row("not JSON", "Product XYZ Review\nhttp://", "", "no valid JSON");
    row("binary junk", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), "", "no valid JSON");
    row("empty", QByteArray(), "", "is empty");
    row("truncated", valid.left(valid.size() / 2), "", "incomplete");
    row("a JSON list", "[1, 2]", "", "not an Orvanta campaign");
    row("another format", R"({"format": "keepass", "version": 1})", "", "not an Orvanta campaign");
    row("no format", R"({"version": 1, "mainTitle": "x"})", "", "not an Orvanta campaign");
    row("newer version", validJsonWith("version", CampaignFile::formatVersion + 1), "", "made by a newer Orvanta");
    row("rating is a list", validJsonWith("rating", QJsonArray()), "", "\"rating\" should be a number");
    row("rating is true", validJsonWith("rating", true), "", "\"rating\" should be a number");
    row("version 1.5", validJsonWith("version", 1.5), "", "no valid format version");
    row("design is a number", validJsonWith("design", 5), "", "\"design\" should be a text");
    row("brand is text", validJsonWith("brand", "blue"), "", "\"brand\" should be an object");
    row("brand colour no colour", validJsonWith("brand", QJsonObject{{"accentColor", "red"}}), "", "is damaged");
    row("brand colour ending the style rule", validJsonWith("brand", QJsonObject{{"textColor", "#000000;} x {"}}), "",
        "is damaged");
    row("brand font not installed", validJsonWith("brand", QJsonObject{{"bodyFont", "Comic Sans"}}), "",
        "not installed");
    row("tag is a number", validJsonWith("utm_source", 7), "", "\"utm_source\" should be a text");
    row("version as text", validJsonWith("version", "1"), "", "no valid format version");
    row("version 0", validJsonWith("version", 0), "", "no valid format version");
    row("text is a number", validJsonWith("review", 5), "", "\"review\" should be a text");
    row("text is null", validJsonWith("mainTitle", QJsonValue()), "", "\"mainTitle\" should be");
    row("flag is text", validJsonWith("ownBonus", "yes"), "", "\"ownBonus\" should be true or false");
    row("entry is a list", validJsonWith("catalogueEntry", QJsonArray()), "", "\"catalogueEntry\" should be");
    row("image is text", validJsonWith("affiliateImage", "/a.png"), "", "\"affiliateImage\" should be");
    row("50 MB", QByteArray(), "huge", "too large");
    row("a folder in its place", QByteArray(), "folder", "is a folder");
    row("missing", QByteArray(), "missing", "does not exist");
    row("a pipe in its place", QByteArray(), "pipe", "not an ordinary file");
    row("unreadable", valid, "unreadable", "cannot be read");
}

void TestCampaign::badFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, make);
    QFETCH(QString, says);
    const QString file = m_dir->filePath(unicodeName);
    if (make == "folder") {
        QVERIFY(QDir(m_dir->path()).mkdir(unicodeName));
    } else if (make == "huge") {
        QFile huge(file);
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(50 * 1024 * 1024)); // sparse, quick
    } else if (make == "pipe") {
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    } else if (make != "missing") {
        writeFile(file, bytes);
    }
    if (make == "unreadable") {
        QVERIFY(QFile::setPermissions(file, QFile::WriteOwner));
        if (QFile(file).open(QIODevice::ReadOnly))
            QSKIP("permissions do not bind this user (root)");
    }
    const CampaignFile::ReadResult read = CampaignFile::read(file);
    QVERIFY(!read.campaign);
    QVERIFY2(read.error.contains(says), qPrintable(read.error));
    QVERIFY2(read.error.contains(QDir::toNativeSeparators(file)), qPrintable(read.error));
}

void TestCampaign::formatVersion_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("version");
    QTest::newRow("nothing new: as every Orvanta wrote it") << Change([](Campaign&) {}) << 1;
    QTest::newRow("options changed: still 1") << Change([](Campaign& c) { c.saveWebPage = true; }) << 1;
    QTest::newRow("a design") << Change([](Campaign& c) { c.design = "Bold"; }) << 2;
    QTest::newRow("Classic named") << Change([](Campaign& c) { c.design = "Classic"; }) << 2;
    QTest::newRow("a heading font only") << Change([](Campaign& c) { c.brand.headingFont = "DejaVu Serif"; }) << 2;
    QTest::newRow("a logo only") << Change([](Campaign& c) { c.brand.logoPath = "/x/logo.png"; }) << 2;
    QTest::newRow("one tag") << Change([](Campaign& c) { c.utmTerm = QStringLiteral("t"); }) << 2;
    QTest::newRow("a tag made empty again") << Change([](Campaign& c) { c.utmSource = QString(); }) << 1;
    QTest::newRow("a tag and a later first-version field")
        << Change([](Campaign& c) { c.utmTerm = QStringLiteral("t"), c.saveWebPage = true; }) << 2;
    QTest::newRow("a QR code") << Change([](Campaign& c) { c.qrCode = true; }) << 3;
    QTest::newRow("a QR code and a design") << Change([](Campaign& c) { c.qrCode = true, c.design = "Bold"; }) << 3;
    QTest::newRow("a rating") << Change([](Campaign& c) { c.rating = "0"; }) << 3;
    QTest::newRow("pros only") << Change([](Campaign& c) { c.pros = "x"; }) << 3;
    QTest::newRow("a verdict with a design") << Change([](Campaign& c) { c.verdict = "x", c.design = "Bold"; }) << 3;
    QTest::newRow("a picture's description") << Change([](Campaign& c) { c.bonusImageAlt = "x"; }) << 3;
    QTest::newRow("a language") << Change([](Campaign& c) { c.language = "de"; }) << 3;
    QTest::newRow("the other engine") << Change([](Campaign& c) { c.engine = "chromium"; }) << 3;
    QTest::newRow("the classic engine, named") << Change([](Campaign& c) { c.engine = "wkhtmltopdf"; }) << 1;
}

// An older Orvanta reads version 1 only: a file it would make into another page must say it is newer, and one it
// can make must stay exactly as it wrote it.
void TestCampaign::formatVersion()
{
    QFETCH(Change, change);
    QFETCH(int, version);
    Campaign campaign;
    change(campaign);
    QCOMPARE(requiredFormatVersion(campaign), version);
    const QJsonObject root = QJsonDocument::fromJson(CampaignFile::toJson(campaign, m_dir->path())).object();
    QCOMPARE(root.value("version").toInt(), version);
    int newer = 0;
    for (const char* key :
         {"design", "brand", "utm_term", "rating", "pros", "verdict", "bonusImageAlt", "language", "engine", "qrCode"})
        newer += int(root.contains(QLatin1String(key)));
    QCOMPARE(newer > 0, version > 1);
    // A file using nothing newer keeps exactly the keys it always had.
    QCOMPARE(root.keys().size(), 18 + newer);
}

void TestCampaign::ratingInFile_data()
{
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QJsonValue>("stored");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("a half") << "4.5" << QJsonValue(4.5) << "4.5";
    QTest::newRow("a decimal comma, as a sheet may give it") << "4,5" << QJsonValue(4.5) << "4.5";
    QTest::newRow("a whole number") << "5" << QJsonValue(5) << "5";
    QTest::newRow("no rating: left out") << "" << QJsonValue(QJsonValue::Undefined) << "";
    // Kept as given, so saving loses nothing; Create names what is wrong with it.
    QTest::newRow("not a rating: kept as text") << "five" << QJsonValue("five") << "five";
}

// The file holds a rating as a number; whatever it holds, reading it back gives the same campaign.
void TestCampaign::ratingInFile()
{
    QFETCH(QString, rating);
    QFETCH(QJsonValue, stored);
    QFETCH(QString, readBack);
    Campaign campaign;
    campaign.rating = rating;
    const QByteArray bytes = CampaignFile::toJson(campaign, m_dir->path());
    QCOMPARE(QJsonDocument::fromJson(bytes).object().value("rating"), stored);
    const CampaignFile::ReadResult read = CampaignFile::fromJson(bytes, m_dir->path(), "c.orvanta");
    QVERIFY2(read.campaign, qPrintable(read.error));
    QCOMPARE(read.campaign->rating, readBack);
}

void TestCampaign::missingLogo()
{
    Campaign saved;
    saved.design = "Compact";
    saved.brand.logoPath = image("logo.png");
    const QString file = m_dir->filePath("c.orvanta");
    QVERIFY(CampaignFile::write(file, saved).ok);
    QVERIFY(QFile::remove(saved.brand.logoPath));
    const CampaignFile::ReadResult read = CampaignFile::read(file);
    QVERIFY2(read.campaign, qPrintable(read.error));
    QCOMPARE(read.campaign->design, QStringLiteral("Compact"));
    QCOMPARE(read.missing.size(), 1);
    QVERIFY2(read.missing.first().contains("logo"), qPrintable(read.missing.first()));
}

void TestCampaign::unwritableTarget_data()
{
    QTest::addColumn<QString>("make");
    QTest::newRow("a folder in place of the file") << "folder";
    QTest::newRow("a file in place of its folder") << "file as folder";
    QTest::newRow("read-only folder") << "read-only";
}

void TestCampaign::unwritableTarget()
{
    QFETCH(QString, make);
    QString file = m_dir->filePath("sub/" + unicodeName);
    writeFile(m_dir->filePath("sub/x"), "");
    if (make == "folder")
        QVERIFY(QDir(m_dir->filePath("sub")).mkdir(unicodeName));
    if (make == "file as folder")
        file = m_dir->filePath("sub/x/" + unicodeName);
    if (make == "read-only") {
        writeFile(file, "earlier campaign");
        QVERIFY(QFile::setPermissions(m_dir->filePath("sub"), QFile::ReadOwner | QFile::ExeOwner));
        if (QFileInfo(m_dir->filePath("sub")).isWritable()) {
            QFile::setPermissions(m_dir->filePath("sub"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("permissions do not bind this user (root)");
        }
    }
    const QStringList before = QDir(m_dir->filePath("sub")).entryList(QDir::AllEntries | QDir::Hidden);
    const CampaignFile::SaveResult result = CampaignFile::write(file, Campaign());
    QFile::setPermissions(m_dir->filePath("sub"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QDir::toNativeSeparators(file)), qPrintable(result.error));
    QCOMPARE(QDir(m_dir->filePath("sub")).entryList(QDir::AllEntries | QDir::Hidden), before);
    if (make == "read-only")
        QCOMPARE(bytesOf(file), QByteArray("earlier campaign"));
}

void TestCampaign::sizeAtTheLimit_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("says");
    const qint64 mb = 1024 * 1024;
    QTest::newRow("campaign at the limit") << "campaign" << 16 * mb << "";
    QTest::newRow("campaign a byte over")
        << "campaign" << 16 * mb + 1 << "(16,777,217 bytes; a campaign holds at most 16 MB)";
    QTest::newRow("campaign far over") << "campaign" << 50 * mb + 12345 << "(50 MB; a campaign holds at most 16 MB)";
    QTest::newRow("sheet at the limit") << "sheet" << 8 * mb << "";
    QTest::newRow("sheet a byte over") << "sheet" << 8 * mb + 1 << "(8,388,609 bytes; a sheet holds at most 8 MB)";
    QTest::newRow("sheet half a MB over") << "sheet" << 8 * mb + mb / 2 << "(8.5 MB; a sheet holds at most 8 MB)";
    QTest::newRow("design at the limit") << "design" << 2 * mb << "";
    QTest::newRow("design a byte over") << "design" << 2 * mb + 1
                                        << "it holds 2,097,153 bytes; a design holds at most 2 MB";
    QTest::newRow("design far over") << "design" << 7 * mb << "it holds 7 MB; a design holds at most 2 MB";
}

// A file a byte too large never reads as large as the limit it broke.
void TestCampaign::sizeAtTheLimit()
{
    QFETCH(QString, file);
    QFETCH(qint64, bytes);
    QFETCH(QString, says);
    const QString path = m_dir->filePath(file == "design" ? "app/designs/Big/padding.bin" : "file");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile padding(path);
    QByteArray page;
    if (file == "design") {
        for (const QString& placeholder : Designs::placeholders())
            page += placeholder.toUtf8();
        writeFile(m_dir->filePath("app/designs/Big/template.html"), page);
    }
    QVERIFY(padding.open(QIODevice::WriteOnly) && padding.resize(bytes - page.size())); // sparse, quick
    padding.close();
    QString error;
    if (file == "campaign")
        error = CampaignFile::read(path).error;
    else if (file == "sheet")
        error = SheetReader::read(path, Campaign()).error;
    else
        error = Designs::find(m_dir->filePath("app"), "Big").problem;
    if (says.isEmpty())
        QVERIFY2(!error.contains("at most"), qPrintable(error));
    else
        QVERIFY2(error.contains(says), qPrintable(error));
}

QTEST_GUILESS_MAIN(TestCampaign)
#include "tst_campaign.moc"
