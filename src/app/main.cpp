// The program's entry point.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wexlor Wymiany Walut"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Wexlor Wymiany Walut"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
