// htmltopdf in.html out.pdf [in.html out.pdf ...]: prints each page on A4 with 15 mm
// margins and backgrounds, one after the other.
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QUrl>
#include <QWebEnginePage>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // No arguments or an odd count cannot be split into input/output pairs, so the tool prints its
    // usage and exits with 2.
    if (args.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: htmltopdf in.html out.pdf [in.html out.pdf ...]\n");
        return 2;
    }
    QWebEnginePage page;
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                             QPageLayout::Millimeter);
    // next indexes the current input, and next + 1 is its output. The single page is reused, so
    // each pair starts only after the previous PDF is written or its load failed.
    qsizetype next = 0;
    int failures = 0;
    auto loadNext = [&] {
        if (next >= args.size()) {
            // The exit code is the number of failed pairs, 0 when all succeed; exit() ends the
            // app.exec() below.
            app.exit(failures);
            return;
        }
        page.load(QUrl::fromLocalFile(args[next]));
    };
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool ok) {
        if (!ok) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(args[next]));
            ++failures;
            next += 2;
            loadNext();
            return;
        }
        page.printToPdf(args[next + 1], layout);
    });
    QObject::connect(&page, &QWebEnginePage::pdfPrintingFinished, [&](const QString& path, bool ok) {
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        }
        next += 2;
        loadNext();
    });
    loadNext();
    return app.exec();
}
