// A Qt program that takes dropped text: another program at the far end of a drag.
//
//     qt_drop_target X Y WIDTH HEIGHT
//
// Its window stands at (X, Y) with the given size. It prints the line "ready" once the window is
// shown; then, for each drag offering text, the line "over" when it enters the window, and one
// JSON line per drop: {"text": the text received}.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <cstdio>

namespace {

void PrintLine(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class TDropTarget : public QLabel {
public:
    TDropTarget() : QLabel(QStringLiteral("Qt drop target"))
    {
        setAlignment(Qt::AlignCenter);
        setAcceptDrops(true);
    }

protected:
    // Painted means mapped and exposed: the window can take a drop.
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (!m_shown) {
            m_shown = true;
            PrintLine("ready");
        }
    }

    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasText()) {
            event->acceptProposedAction();
            PrintLine("over");
        }
    }

    void dropEvent(QDropEvent* event) override
    {
        const QJsonObject received{{QStringLiteral("text"), event->mimeData()->text()}};
        PrintLine(QJsonDocument(received).toJson(QJsonDocument::Compact));
        event->acceptProposedAction();
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 5) {
        std::fputs("usage: qt_drop_target X Y WIDTH HEIGHT\n", stderr);
        return 2;
    }
    TDropTarget target;
    target.setWindowFlag(Qt::FramelessWindowHint);
    target.setGeometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
    target.show();
    return QApplication::exec();
}
