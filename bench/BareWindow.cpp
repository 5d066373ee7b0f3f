// The floor of a start: a bare main window with one label, shown maximised, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QMainWindow Window;
    Window.setCentralWidget(new QLabel(QStringLiteral("QOVA-tool")));
    Window.showMaximized();
    return App.exec();
}
