#include "PageBuilder.h"

#include "PageFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace orvanta::files;
using namespace orvanta::page;

/**
 * How BuildPage handles files: unreadable sources, blocked targets, the template's text, images already in bin and
 * files that are no pictures.
 */
class TestPageFiles final : public PageTestCase {
    Q_OBJECT

private Q_SLOTS:
    void unreadableAffiliateImage();
    void missingBonusImage_data();
    void missingBonusImage();
    void namesTheFailingFile();
    void classicTemplateText_data();
    void classicTemplateText();
    void readOnlyBinFolder();
    void imageChosenFromBin();
    void replacesALinkInsteadOfItsTarget();
    void onlyPicturesReachThePage_data();
    void onlyPicturesReachThePage();
    void imageNamedLikeAFileOfOrvanta_data();
    void imageNamedLikeAFileOfOrvanta();

private:
    QStringList leftoversInBin() const;
};

QStringList TestPageFiles::leftoversInBin() const
{
    return QDir(m_fixture->bin(QString())).entryList({"*.png.*", "*.gif.*"}, QDir::AllEntries | QDir::Hidden);
}

void TestPageFiles::unreadableAffiliateImage()
{
    QVERIFY(QDir(m_fixture->picture(QString())).mkdir("folder.png"));
    QVERIFY(QFile::link(m_fixture->picture("gone.png"), m_fixture->picture("broken.png")));
    const QString notOrdinary = "\"%1\" is not an ordinary file, so it cannot be used as an image.";
    const QString notRead = "Could not read the image \"%1\": No such file or directory.";
    for (const auto& [name, message] :
         {std::pair{"missing.png", notRead}, std::pair{"broken.png", notRead}, std::pair{"folder.png", notOrdinary}}) {
        const QString image = m_fixture->picture(name);
        const QStringList before = m_fixture->app().snapshot();
        PageFields fields = m_fixture->typicalFields();
        fields.affiliateImagePath = image;
        const Result<BuiltPage> result = m_fixture->build(fields);
        QVERIFY(result.failure().is(BuildFailure::FileError));
        QCOMPARE(result.error(), message.arg(QDir::toNativeSeparators(image)));
        QVERIFY(!result.ok()); // no page to write
        QCOMPARE(m_fixture->app().snapshot(), before);
    }
}

void TestPageFiles::missingBonusImage_data()
{
    QTest::addColumn<bool>("ownBonus");
    QTest::addColumn<QString>("rawId");
    QTest::addColumn<QString>("ownImage");
    QTest::newRow("cloud product without sales page") << false << "NOPE"
                                                      << "";
    QTest::newRow("cloud sales page is a folder") << false << "DIR"
                                                  << "";
    QTest::newRow("cloud, no identifier") << false << ""
                                          << "";
    QTest::newRow("own image missing") << true << "AB12"
                                       << "missing.png";
    QTest::newRow("own image not chosen") << true << "AB12"
                                          << "";
}

void TestPageFiles::missingBonusImage()
{
    QFETCH(bool, ownBonus);
    QFETCH(QString, rawId);
    QFETCH(QString, ownImage);
    QVERIFY(QDir().mkpath(m_fixture->app().file("products/DIR/salespage.gif")));
    PageFields fields = m_fixture->typicalFields();
    fields.ownBonus = ownBonus;
    fields.rawProductId = rawId;
    fields.ownBonusImagePath = ownImage.isEmpty() ? QString() : m_fixture->picture(ownImage);
    const Result<BuiltPage> result = m_fixture->build(fields);
    QVERIFY(result.failure().is(BuildFailure::BonusImageMissing));
    // The missing file is named without doubled separators, even for an empty identifier.
    QCOMPARE(result.error(), QDir::toNativeSeparators(QDir::cleanPath(result.error())));
    QVERIFY(!result.ok()); // no page to write
    QCOMPARE(bytesOf(m_fixture->bin("cover.png")), pictureBytes("affiliate cover"));
    QVERIFY(!QFile::exists(m_fixture->bin("salespage.gif")));
}

void TestPageFiles::namesTheFailingFile()
{
    // In the order BuildPage meets them: affiliate copy, bonus copy, template.
    for (const QString& blocked : {m_fixture->bin("cover.png"), m_fixture->bin("salespage.gif")}) {
        QVERIFY(QDir().mkdir(blocked));
        const Result<BuiltPage> result = m_fixture->build(m_fixture->typicalFields());
        QVERIFY(result.failure().is(BuildFailure::FileError));
        QVERIFY2(result.error().contains(blocked), qPrintable(result.error()));
        QVERIFY(QFileInfo(blocked).isDir());
        QCOMPARE(leftoversInBin(), QStringList());
        QVERIFY(QDir().rmdir(blocked));
    }
    {
        QVERIFY(QFile::remove(m_fixture->bin("template.html")));
        const Result<BuiltPage> result = m_fixture->build(m_fixture->typicalFields());
        QVERIFY(result.failure().is(BuildFailure::FileError));
        QVERIFY2(result.error().contains(m_fixture->bin("template.html")), qPrintable(result.error()));
        QVERIFY(!result.ok()); // no page to write
    }
}

void TestPageFiles::classicTemplateText_data()
{
    // The application's own template as older editors saved it; the page is filled from whatever it holds.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("filled");
    QTest::newRow("byte order mark skipped")
        << QByteArray("\xEF\xBB\xBF<h1>#OPENINGTITLE#</h1>") << "<h1>Product XYZ Review</h1>";
    QTest::newRow("Windows-1252") << QByteArray("<h1>\x93#OPENINGTITLE#\x94 \x80</h1>")
                                  << QString::fromUtf8("<h1>“Product XYZ Review” €</h1>");
    QTest::newRow("without most placeholders") << QByteArray("<p>#REVIEW#</p>") << "<p>Great product.</p>";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestPageFiles::classicTemplateText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, filled);
    writeFile(m_fixture->bin("template.html"), bytes);
    const Result<BuiltPage> result = m_fixture->build(m_fixture->typicalFields());
    QVERIFY2(result.ok(), qPrintable(result.error()));
    QCOMPARE(result->filledText, filled);
}

void TestPageFiles::readOnlyBinFolder()
{
    const QString binFolder = m_fixture->app().file("bin");
    const QFile::Permissions writable = QFile::permissions(binFolder);
    QVERIFY(QFile::setPermissions(binFolder, QFile::ReadOwner | QFile::ExeOwner));
    const bool stillWritable = QFileInfo(binFolder).isWritable();
    Result<BuiltPage> result = fail(QStringLiteral("not built"));
    if (!stillWritable)
        result = m_fixture->build(m_fixture->typicalFields());
    QFile::setPermissions(binFolder, writable);
    if (stillWritable)
        QSKIP("permissions do not bind this user (root)");
    QVERIFY(result.failure().is(BuildFailure::FileError));
    QVERIFY2(result.error().contains(m_fixture->bin("cover.png")), qPrintable(result.error()));
}

void TestPageFiles::imageChosenFromBin()
{
    // Both images already lie in bin, named differently from how bin is named here.
    m_fixture->app().write("bin/inbin.png", pictureBytes("already here"));
    PageFields fields = m_fixture->typicalFields();
    fields.affiliateImagePath = m_fixture->app().file("bin/./inbin.png");
    fields.ownBonusImagePath = m_fixture->app().file("bin/../bin/inbin.png");
    fields.ownBonus = true;
    const QStringList before = m_fixture->app().snapshot();
    const Result<BuiltPage> result = m_fixture->build(fields);
    QVERIFY2(result.ok(), qPrintable(result.error()));
    QCOMPARE(bytesOf(m_fixture->bin("inbin.png")), pictureBytes("already here"));
    QCOMPARE(m_fixture->app().snapshot(), before);
}

void TestPageFiles::replacesALinkInsteadOfItsTarget()
{
    const QString outside = writeFile(m_fixture->picture("elsewhere/keep.png"), pictureBytes("keep me"));
    QVERIFY(QFile::link(outside, m_fixture->bin("cover.png")));
    const Result<BuiltPage> result = m_fixture->build(m_fixture->typicalFields());
    QVERIFY2(result.ok(), qPrintable(result.error()));
    QCOMPARE(bytesOf(outside), pictureBytes("keep me"));
    QVERIFY(!QFileInfo(m_fixture->bin("cover.png")).isSymLink());
    QCOMPARE(bytesOf(m_fixture->bin("cover.png")), pictureBytes("affiliate cover"));
}

void TestPageFiles::onlyPicturesReachThePage_data()
{
    QTest::addColumn<bool>("asBonus"); ///< the own bonus image, else the product image
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("make"); ///< "key", "picture", "empty", "pipe", "link to key" or "link to picture"
    QTest::addColumn<bool>("refused");
    const auto row = [](const char* rowName, bool asBonus, const char* name, const char* make, bool refused) {
        QTest::newRow(rowName) << asBonus << QString(name) << QString(make) << refused;
    };
    row("a key by its own name", false, "id_rsa", "key", true);
    row("a key named like a picture", false, "cover.png", "key", true);
    row("a key named like a picture, as the bonus", true, "own.gif", "key", true);
    row("a link named like a picture, to a key", false, "cover.jpg", "link to key", true);
    row("a pipe named like a picture", false, "cover.png", "pipe", true);
    row("a pipe named like a picture, as the bonus", true, "own.png", "pipe", true);
    row("a picture under another suffix", false, "cover.webp", "picture", true);
    row("a picture named .jpeg", false, "cover.jpeg", "picture", false);
    row("a picture, suffix in capitals", false, "COVER.PNG", "picture", false);
    row("a link to a picture", true, "own.gif", "link to picture", false);
    // How the page preview stands in for a missing picture; it carries nothing.
    row("an empty file", false, "gone.png", "empty", false);
}

// A campaign names its pictures by path: whatever it names would be copied into the page and the web page.
void TestPageFiles::onlyPicturesReachThePage()
{
    QFETCH(bool, asBonus);
    QFETCH(QString, name);
    QFETCH(QString, make);
    QFETCH(bool, refused);
    const QString path = m_fixture->picture("named/" + name);
    QVERIFY(QDir().mkpath(m_fixture->picture("named")));
    const QByteArray key = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
    if (make == "key" || make == "empty")
        writeFile(path, make == "key" ? key : QByteArray());
    else if (make == "picture")
        writeFile(path, pictureBytes("named"));
    else if (make == "pipe")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else
        QVERIFY(
            QFile::link(writeFile(m_fixture->picture("target"), make == "link to key" ? key : pictureBytes("")), path));
    PageFields fields = m_fixture->typicalFields();
    fields.ownBonus = asBonus;
    (asBonus ? fields.ownBonusImagePath : fields.affiliateImagePath) = path;
    const QStringList before = m_fixture->app().snapshot();

    const Result<BuiltPage> result = m_fixture->build(fields);
    QCOMPARE(result.failure().is(BuildFailure::FileError), refused);
    QCOMPARE(result.ok(), !refused);
    QCOMPARE(QFile::exists(m_fixture->bin(name)), !refused);
    if (!refused)
        return;
    QVERIFY2(result.error().contains(path), qPrintable(result.error()));
    if (!asBonus)
        QCOMPARE(m_fixture->app().snapshot(), before);
    QCOMPARE(leftoversInBin(), QStringList());
}

void TestPageFiles::imageNamedLikeAFileOfOrvanta_data()
{
    QTest::addColumn<bool>("asBonus"); ///< the own bonus image, else the product image
    QTest::addColumn<QString>("name");
    QTest::newRow("the template") << false << "template.html";
    QTest::newRow("the template in other letter case") << false << "Template.HTML";
    QTest::newRow("the page") << false << "guide.html";
    QTest::newRow("the converter, as the bonus") << true << "wkhtmltopdf";
}

// Copied into bin, such an image would replace the template, the converter or the page itself.
void TestPageFiles::imageNamedLikeAFileOfOrvanta()
{
    QFETCH(bool, asBonus);
    QFETCH(QString, name);
    const QString image = writeFile(m_fixture->picture("named/" + name), pictureBytes("named"));
    PageFields fields = m_fixture->typicalFields();
    fields.ownBonus = asBonus;
    (asBonus ? fields.ownBonusImagePath : fields.affiliateImagePath) = image;
    const QStringList before = m_fixture->app().snapshot();
    const Result<BuiltPage> result = m_fixture->build(fields);
    QVERIFY(result.failure().is(BuildFailure::FileError));
    QCOMPARE(result.error(),
             QString("The image \"%1\" cannot be used: \"%2\" is a file of Orvanta. Please rename the image.")
                 .arg(QDir::toNativeSeparators(image), QDir::toNativeSeparators(m_fixture->bin(name))));
    if (!asBonus)
        QCOMPARE(m_fixture->app().snapshot(), before);
}

QTEST_GUILESS_MAIN(TestPageFiles)
#include "tst_pagefiles.moc"
