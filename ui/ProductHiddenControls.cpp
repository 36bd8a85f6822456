#include "ProductHiddenControls.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QVariant>

namespace Termario {

namespace {

const char* const kHiddenByProduct = "termarioHiddenByProduct";
const char* const kHoldsHiddenControl = "termarioHoldsHiddenControl";

bool HiddenByProduct(const QWidget* w)
{
    return w->property(kHiddenByProduct).toBool();
}

// A container as Qt presents it (same role, same children), less the marked controls.
class TContainerAccessible : public QAccessibleWidget {
public:
    TContainerAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    // The children Qt would present: widgets that are not windows, menus or focus frames.
    QList<QWidget*> Children() const
    {
        QList<QWidget*> children;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && !qobject_cast<QFocusFrame*>(w)
                && w->objectName() != QLatin1String("qt_rubberband") && !HiddenByProduct(w))
                children << w;
        }
        return children;
    }
};

QAccessibleInterface* ContainerFactory(const QString& /*className*/, QObject* object)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || !w->property(kHoldsHiddenControl).toBool())
        return nullptr;
    if (qobject_cast<QGroupBox*>(w))
        return new TContainerAccessible(w, QAccessible::Grouping);
    if (qobject_cast<QFrame*>(w))
        return new TContainerAccessible(w, QAccessible::Border);
    return new TContainerAccessible(w, QAccessible::Client);
}

} // namespace

void HideFromAssistiveTechnology(QWidget* control)
{
    static const bool installed = [] {
        QAccessible::installFactory(ContainerFactory);
        return true;
    }();
    Q_UNUSED(installed);
    control->setProperty(kHiddenByProduct, true);
    QWidget* container = control->parentWidget();
    if (!container || container->property(kHoldsHiddenControl).toBool())
        return;
    container->setProperty(kHoldsHiddenControl, true);
    // An interface made for the container before (a caption set while assistive technology
    // listens makes one) is dropped, so that the next request goes through the factory.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(container))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace Termario
