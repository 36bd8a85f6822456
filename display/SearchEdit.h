// The search box: a line edit that is the window's one drop target. It accepts text offered
// with the copy or link effect and hands the dropped text to the window instead of inserting it.
#pragma once

#include <QLineEdit>

namespace Termario {

class TSearchEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSearchEdit(QWidget* parent = nullptr);

signals:
    void textDropped(const QString& text);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static bool Acceptable(const QDropEvent* event);
};

} // namespace Termario
