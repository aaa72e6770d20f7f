#include "Campaign.h"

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

using namespace orvanta::campaign;

Q_DECLARE_METATYPE(Campaign)

namespace {
QByteArray validJsonWith(const char* key, const QJsonValue& value)
{
    QJsonObject root = QJsonDocument::fromJson(CampaignFile::toJson(Campaign(), QDir::tempPath())).object();
    root.insert(QLatin1String(key), value);
    return QJsonDocument(root).toJson();
}
} // namespace

/** A campaign's pictures and logo: found beside the file when it moved, reported when gone, refused when no picture. */
class TestCampaignImages final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void imageFallback_data();
    void imageFallback();
    void missingCatalogueEntry();
    void imageThatIsNoPicture_data();
    void imageThatIsNoPicture();
    void imageAsNamed_data();
    void imageAsNamed();
    void missingLogo();

private:
    QString image(const QString& relative) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestCampaignImages::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestCampaignImages::image(const QString& relative) const
{
    return QDir::toNativeSeparators(writeFile(m_dir->filePath(relative), pictureBytes("PNG")));
}

void TestCampaignImages::imageFallback_data()
{
    QTest::addColumn<bool>("copyImages");
    QTest::addColumn<bool>("keepOriginals");
    QTest::addColumn<QString>("expected"); // "copy", "original" or "missing"
    QTest::newRow("folder copied whole: its own images") << true << true << "copy";
    QTest::newRow("folder moved whole: its own images") << true << false << "copy";
    QTest::newRow("only the file copied: the saved paths") << false << true << "original";
    QTest::newRow("images gone: reported, the rest opens") << false << false << "missing";
}

void TestCampaignImages::imageFallback()
{
    QFETCH(bool, copyImages);
    QFETCH(bool, keepOriginals);
    QFETCH(QString, expected);
    Campaign saved;
    saved.affiliateImagePath = image("old place/pics/cover image.png");
    saved.ownBonusImagePath = image("old place/bonus.gif");
    saved.mainTitle = QStringLiteral("kept");
    QVERIFY(CampaignFile::write(m_dir->filePath("old place/c.orvanta"), saved).ok());

    QVERIFY(QDir(m_dir->path()).mkpath("new place/pics"));
    QVERIFY(QFile::copy(m_dir->filePath("old place/c.orvanta"), m_dir->filePath("new place/c.orvanta")));
    if (copyImages) {
        QVERIFY(QFile::copy(saved.affiliateImagePath, m_dir->filePath("new place/pics/cover image.png")));
        QVERIFY(QFile::copy(saved.ownBonusImagePath, m_dir->filePath("new place/bonus.gif")));
    }
    if (!keepOriginals)
        QVERIFY(QDir(m_dir->filePath("old place")).removeRecursively());

    const Result<CampaignFile::OpenedCampaign> read = CampaignFile::read(m_dir->filePath("new place/c.orvanta"));
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(read->campaign.mainTitle, QStringLiteral("kept"));
    const QString folder = expected == "copy" ? m_dir->filePath("new place") : m_dir->filePath("old place");
    QCOMPARE(read->campaign.affiliateImagePath, QDir::toNativeSeparators(folder + "/pics/cover image.png"));
    QCOMPARE(read->campaign.ownBonusImagePath, QDir::toNativeSeparators(folder + "/bonus.gif"));
    QCOMPARE(read->missing.size(), expected == "missing" ? 2 : 0);
    for (const QString& line : read->missing)
        QVERIFY2(line.contains(folder + "/"), qPrintable(line));
}

void TestCampaignImages::missingCatalogueEntry()
{
    const QString app = m_dir->filePath("app");
    writeFile(app + "/products/Present.txt", "AB12");
    Campaign saved;
    saved.catalogueEntry = QStringLiteral("Present");
    saved.productId = QStringLiteral("AB12");
    const QString file = m_dir->filePath("c.orvanta");
    QVERIFY(CampaignFile::write(file, saved).ok());
    QCOMPARE(CampaignFile::read(file, app)->missing, QStringList());

    QVERIFY(QFile::remove(app + "/products/Present.txt"));
    const Result<CampaignFile::OpenedCampaign> read = CampaignFile::read(file, app);
    QVERIFY(read.ok() && read->campaign == saved);
    QCOMPARE(read->missing.size(), 1);
    QVERIFY2(read->missing.first().contains("\"Present\""), qPrintable(read->missing.first()));
}

void TestCampaignImages::imageThatIsNoPicture_data()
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
void TestCampaignImages::imageThatIsNoPicture()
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
    QVERIFY(CampaignFile::write(file, saved).ok());

    const Result<CampaignFile::OpenedCampaign> read = CampaignFile::read(file);
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(read->campaign.mainTitle, QStringLiteral("kept"));
    QCOMPARE(read->missing.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY2(read->missing.first().contains('"' + named + '"'), qPrintable(read->missing.first()));
}

void TestCampaignImages::imageAsNamed_data()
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
void TestCampaignImages::imageAsNamed()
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
    const Result<CampaignFile::OpenedCampaign> read = CampaignFile::read(file);
    QVERIFY2(read.ok(), qPrintable(read.error()));
    const Campaign& campaign = read->campaign;
    QCOMPARE(key == "ownBonusImage" ? campaign.ownBonusImagePath : campaign.affiliateImagePath,
             QDir::toNativeSeparators(place));
    QCOMPARE(read->missing.size(), says.isEmpty() ? 0 : 1);
    if (!says.isEmpty())
        QVERIFY2(read->missing.first().contains(says), qPrintable(read->missing.first()));
}

void TestCampaignImages::missingLogo()
{
    Campaign saved;
    saved.design = "Compact";
    saved.brand.logoPath = image("logo.png");
    const QString file = m_dir->filePath("c.orvanta");
    QVERIFY(CampaignFile::write(file, saved).ok());
    QVERIFY(QFile::remove(saved.brand.logoPath));
    const Result<CampaignFile::OpenedCampaign> read = CampaignFile::read(file);
    QVERIFY2(read.ok(), qPrintable(read.error()));
    QCOMPARE(read->campaign.design, QStringLiteral("Compact"));
    QCOMPARE(read->missing.size(), 1);
    QVERIFY2(read->missing.first().contains("logo"), qPrintable(read->missing.first()));
}

QTEST_GUILESS_MAIN(TestCampaignImages)
#include "tst_campaignimages.moc"
