#include "CaptionBar.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

namespace Termario {

namespace {

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& glyph)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(glyph);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(TCaptionBar::Height - 4, TCaptionBar::Height - 4);
    return button;
}

} // namespace

TCaptionBar::TCaptionBar(QWidget* window)
    : QWidget(window), m_window(window), m_systemButton(MakeButton(this, "btnSystemMenu", QStringLiteral("\u2261"))),
      m_caption(new QLabel(this)), m_minimizeButton(MakeButton(this, "btnMinimize", QStringLiteral("\u2013"))),
      m_rollUpButton(MakeButton(this, "btnRollUp", QStringLiteral("\u25B4")))
{
    setObjectName(QStringLiteral("captionBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    connect(m_systemButton, &QToolButton::clicked, this, [this] { PopupSystemMenu(false); });
    connect(m_minimizeButton, &QToolButton::clicked, this, [this] { m_window->showMinimized(); });
    connect(m_rollUpButton, &QToolButton::clicked, this, &TCaptionBar::ToggleRollUp);
}

void TCaptionBar::SetSystemMenu(QMenu* menu)
{
    m_systemMenu = menu;
}

void TCaptionBar::PopupSystemMenu(bool fromKeyboard)
{
    if (!m_systemMenu)
        return;
    m_systemMenu->popup(m_systemButton->mapToGlobal(QPoint(0, m_systemButton->height())));
    if (!fromKeyboard)
        return;
    for (QAction* action : m_systemMenu->actions()) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            m_systemMenu->setActiveAction(action);
            break;
        }
    }
}

void TCaptionBar::SetCaption(const QString& caption)
{
    m_caption->setText(caption);
}

void TCaptionBar::SetAccessibleNames(const QString& systemMenu, const QString& minimize, const QString& rollUp,
                                     const QString& rollDown)
{
    m_systemButton->setAccessibleName(systemMenu);
    m_minimizeButton->setAccessibleName(minimize);
    m_rollUpName = rollUp;
    m_rollDownName = rollDown;
    NameRollUpButton();
}

void TCaptionBar::NameRollUpButton()
{
    m_rollUpButton->setAccessibleName(m_rolledUp ? m_rollDownName : m_rollUpName);
}

void TCaptionBar::ToggleRollUp()
{
    m_rolledUp = !m_rolledUp;
    m_rollUpButton->setText(m_rolledUp ? QStringLiteral("\u25BE") : QStringLiteral("\u25B4"));
    NameRollUpButton();
    emit rollUpToggled(m_rolledUp);
}

void TCaptionBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int pad = 2;
    m_systemButton->move(pad, pad);
    m_rollUpButton->move(width() - pad - m_rollUpButton->width(), pad);
    m_minimizeButton->move(m_rollUpButton->x() - m_minimizeButton->width(), pad);
    const int left = m_systemButton->x() + m_systemButton->width() + 6;
    m_caption->setGeometry(left, 0, m_minimizeButton->x() - left - 4, height());
}

void TCaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Let the window system move the window where it can; otherwise move it ourselves.
    if (QWindow* handle = m_window->windowHandle(); handle && handle->startSystemMove())
        return;
    m_dragging = true;
    m_pressOffset = event->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
}

void TCaptionBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        m_window->move(event->globalPosition().toPoint() - m_pressOffset);
    else
        m_dragging = false;
}

void TCaptionBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        ToggleRollUp();
}

} // namespace Termario
