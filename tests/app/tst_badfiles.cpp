#include "GuardedRun.h"
#include "WindowTestCase.h"

#include "AppFolder.h"
#include "Catalogue.h"
#include "MainWindow.h"
#include "PageBuilder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {
QString notFound(const char* path)
{
    return QStringLiteral("Error: Target file not found.\n") + QLatin1String(path);
}
const QString Ready = QStringLiteral("Done: Ready. Do you want to open the output folder?");
const QString FirstProduct = QStringLiteral("products/Email List Blueprint.txt");

void replaceByFolder(const QString& path)
{
    QFile::remove(path);
    QDir().mkpath(path);
}

const QByteArray PrivateKey("-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n");

void chooseOwnBonus(WindowFixture& f, const QString& imagePath)
{
    f.window().ShowStep(1);
    f.clickTickBox("chkUseMyOwnBonus");
    f.chooseImage(1, imagePath);
}

/** Writes the first catalogue entry's product file and picks that entry again, so the window reads it. */
void rewriteFirstProduct(WindowFixture& f, const QByteArray& bytes)
{
    f.app.write(FirstProduct, bytes);
    f.window().ShowStep(1);
    f.selectBonus(WindowFixture::BonusRow);
}
} // namespace

Q_DECLARE_METATYPE(FaultSetup)

/** Missing, locked and legacy files around the "Create" job, as the window meets them; the image checks are core's. */
class TestBadFiles final : public WindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void fileFaults_data();
    void fileFaults();
    void legacyText_data();
    void legacyText();
};

void TestBadFiles::fileFaults_data()
{
    QTest::addColumn<FaultSetup>("arrange");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("appChanges");
    QTest::addColumn<bool>("busyEntered");
    QTest::addColumn<QString>("deliveryId");
    const QStringList imageOnly{"-bin/old.html", "+bin/cover.png"};
    const QStringList images = imageOnly + QStringList{"+bin/salespage.gif"};
    const QStringList created = images + QStringList{"+bin/guide.html", "+bin/output/guide.pdf"};

    QTest::newRow("template missing") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        return QFile::remove(f.app.file("bin/template.html"));
    }) << "Error: Could not read the file \"@APP@/bin/template.html\": No such file or directory."
                                      << images << false << QString();
    QTest::newRow("affiliate image holds a key") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        writeFile(f.outside.filePath("cover.png"), PrivateKey);
        return true;
    }) << "Error: \"@OUT@/cover.png\" cannot be used as an image: it holds no JPG, GIF or PNG picture."
                                                 << QStringList{"-bin/old.html"} << false << QString();
    QTest::newRow("own bonus image missing") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        chooseOwnBonus(f, f.outside.filePath("ownbonus.png"));
        return true;
    }) << notFound("@OUT@/ownbonus.png") << imageOnly
                                             << false << QString();
    QTest::newRow("own bonus image is a folder") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        // The picker refuses a folder; one may take the chosen file's place later.
        chooseOwnBonus(f, f.outside.filePath("ownbonus.png"));
        return QDir().mkpath(f.outside.filePath("ownbonus.png"));
    }) << notFound("@OUT@/ownbonus.png") << imageOnly
                                                 << false << QString();
    QTest::newRow("bin read-only") << FaultSetup([](WindowFixture& f, ImmutableFiles& locks) {
        return QFile::remove(f.app.file("bin/old.html")) && locks.lock(f.app.file("bin"));
    }) << "Error: Could not copy the image to \"@APP@/bin/cover.png\": Operation not permitted."
                                   << QStringList() << false << QString();
    QTest::newRow("bin/output read-only")
        << FaultSetup([](WindowFixture& f, ImmutableFiles& locks) { return locks.lock(f.app.file("bin/output")); })
        << "Error: The PDF @APP@/bin/output/guide.pdf could not be made: Operation not permitted"
        << images + QStringList{"+bin/guide.html"} << true << QString();
    QTest::newRow("old page cannot be deleted")
        << FaultSetup([](WindowFixture& f, ImmutableFiles& locks) { return locks.lock(f.app.file("bin/old.html")); })
        << "Error: The old page @APP@/bin/old.html could not be deleted: Operation not permitted" << QStringList()
        << false << QString();
    QTest::newRow("page path taken by a folder")
        << FaultSetup([](WindowFixture& f, ImmutableFiles&) { return QDir().mkpath(f.app.file("bin/guide.html")); })
        << "Error: Could not write the file \"@APP@/bin/guide.html\": Is a directory." << images << true << QString();
    QTest::newRow("products folder missing") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const bool removed = QDir(f.app.file("products")).removeRecursively();
        f.open();
        f.fill(WizardInput());
        return removed;
    }) << "Missing Info: Please select a bonus from the list or enable the option to use your own bonus."
                                             << QStringList() << false << QString();
    QTest::newRow("products folder missing, own bonus") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const bool removed = QDir(f.app.file("products")).removeRecursively();
        f.open();
        WizardInput input;
        input.cloudBonus = false;
        input.ownBonus = input.ownImage = true;
        f.fill(input);
        return removed;
    }) << Ready
                                                        << QStringList{"-bin/old.html", "+bin/cover.png",
                                                                       "+bin/ownbonus.png", "+bin/guide.html",
                                                                       "+bin/output/guide.pdf"}
                                                        << true << QString();
    QTest::newRow("product file removed after start-up") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const bool removed = QFile::remove(f.app.file(FirstProduct));
        f.window().ShowStep(1);
        f.selectBonus(WindowFixture::BonusRow);
        return removed;
    }) << notFound("@APP@/products/salespage.gif") << imageOnly
                                                         << false << "";
    QTest::newRow("empty product file") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        rewriteFirstProduct(f, QByteArray());
        return true;
    }) << notFound("@APP@/products/salespage.gif")
                                        << imageOnly << false << "";
    QTest::newRow("product file in Windows-1252") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        const QString folder = f.app.file(QString::fromUtf8("products/café"));
        const bool copied =
            QDir().mkpath(folder) && QFile::copy(f.bonusFolder(1) + "/salespage.gif", folder + "/salespage.gif");
        rewriteFirstProduct(f, "caf\xE9\r\n");
        return copied;
    }) << Ready << created << true << QString::fromUtf8("café");
    QTest::newRow("product file ending in a line feed") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        rewriteFirstProduct(f, "elb2024\n");
        return true;
    }) << Ready << created << true << "elb2024";
    QTest::newRow("product file with a BOM") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        rewriteFirstProduct(f, "\xEF\xBB\xBF"
                               "elb2024");
        return true;
    }) << Ready << created << true << "elb2024";
    QTest::newRow("product folder without salespage.gif") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        return QFile::remove(f.bonusFolder(WindowFixture::BonusRow) + "/salespage.gif");
    }) << notFound("@APP@/products/elb2024/salespage.gif") << imageOnly
                                                          << false << QString();
    QTest::newRow("salespage.gif is a folder") << FaultSetup([](WindowFixture& f, ImmutableFiles&) {
        replaceByFolder(f.bonusFolder(WindowFixture::BonusRow) + "/salespage.gif");
        return true;
    }) << notFound("@APP@/products/elb2024/salespage.gif")
                                               << imageOnly << false << QString();
}

void TestBadFiles::fileFaults()
{
    QFETCH(FaultSetup, arrange);
    QFETCH(QString, message);
    QFETCH(QStringList, appChanges);
    QFETCH(bool, busyEntered);
    QFETCH(QString, deliveryId);
    WindowFixture& f = fx();
    ImmutableFiles locks;
    f.useQuickConverter();
    f.fill(WizardInput());
    f.app.write("bin/old.html", "<p>earlier</p>");
    if (!arrange(f, locks))
        QSKIP("This system cannot set up the fault (no chattr, or a file system without the immutable flag)");
    GuardedRun run(f);

    QVERIFY(f.create());
    QCOMPARE(run.messages(), QStringList{expand(f, message)});
    QVERIFY(f.isIdle() && run.idleAtEveryMessage());
    QCOMPARE(run.busyEntered(), busyEntered);
    QCOMPARE(run.appChanges(), sorted(appChanges));
    QCOMPARE(run.outsideChanges(), QStringList());
    if (!deliveryId.isNull()) {
        const QString url = deliveryId.isEmpty() ? "Not Available Yet" : DeliveryUrl::baseUrl() + deliveryId + ".html";
        QCOMPARE(f.window().findChild<QLineEdit*>("txtBonusDeliveryUrl")->text(), url);
    }
}

void TestBadFiles::legacyText_data()
{
    QTest::addColumn<QByteArray>("templateBytes");
    QTest::addColumn<QByteArray>("instructionsBytes");
    QTest::addColumn<QByteArray>("page");
    const QByteArray both("<h1>#OPENINGTITLE#</h1><p>#BONUSINSTRUCTIONS#</p>");
    QTest::newRow("template with a BOM") << "\xEF\xBB\xBF" + both << QByteArray("x")
                                         << QByteArray("<h1>Orvanta Test Review</h1><p>x</p>");
    QTest::newRow("template in Windows-1252")
        << QByteArray("<h1>\x93#OPENINGTITLE#\x94 \x80</h1>") << QByteArray("x")
        << QByteArray("<h1>\xE2\x80\x9COrvanta Test Review\xE2\x80\x9D \xE2\x82\xAC</h1>");
    QTest::newRow("template without most placeholders")
        << QByteArray("<h1>#OPENINGTITLE#</h1>") << QByteArray("x") << QByteArray("<h1>Orvanta Test Review</h1>");
    QTest::newRow("empty template") << QByteArray() << QByteArray("x") << QByteArray();
    QTest::newRow("instructions in Windows-1252")
        << both << QByteArray("Caf\xE9 \x96 receipt\r\nline 2")
        << QByteArray("<h1>Orvanta Test Review</h1><p>Caf\xC3\xA9 \xE2\x80\x93 "
                      "receipt\r\nline 2</p>");
    QTest::newRow("instructions with a BOM") << both
                                             << QByteArray("\xEF\xBB\xBF"
                                                           "Mail us")
                                             << QByteArray("<h1>Orvanta Test Review</h1><p>Mail us</p>");
    QTest::newRow("instructions file missing")
        << both << QByteArray() << QByteArray("<h1>Orvanta Test Review</h1><p></p>");
}

void TestBadFiles::legacyText()
{
    QFETCH(QByteArray, templateBytes);
    QFETCH(QByteArray, instructionsBytes);
    QFETCH(QByteArray, page);
    WindowFixture& f = fx();
    f.useQuickConverter();
    WizardInput input;
    input.instructions.clear();
    f.fill(input);
    f.app.write("bin/template.html", templateBytes);
    if (instructionsBytes.isEmpty())
        QVERIFY(QFile::remove(AppFolder::builtInInstructionsPath(f.app.path())));
    else
        f.app.write("bin/bonusdownloadinstructions.txt", instructionsBytes);
    f.platform.answers << true << false;
    GuardedRun run(f);

    QVERIFY(f.create());
    QCOMPARE(run.messages().size(), 2);
    QCOMPARE(run.messages().last(), Ready);
    QCOMPARE(bytesOf(f.app.file("bin/guide.html")), page + pageTail().toUtf8());
    QCOMPARE(run.outsideChanges(), QStringList());
}

QTEST_MAIN(TestBadFiles)
#include "tst_badfiles.moc"
