#include "lib/base/TSimpleBinding.h"

#include "lib/base/Exceptions.h"

#include <QMetaObject>

namespace wx {

TSimpleBinding *TSimpleBinding::Bind(QObject *owner, QObject *control, const QString &controlProperty,
                                     QObject *instance, const QString &instanceProperty)
{
    auto *binding = new TSimpleBinding(owner);
    binding->SetControl(control, controlProperty);
    binding->SetInstance(instance, instanceProperty);
    try {
        binding->Validate();
    } catch (...) {
        delete binding;
        throw;
    }
    return binding;
}

TSimpleBinding::TSimpleBinding(QObject *owner) : QObject(owner) {}

void TSimpleBinding::SetControl(QObject *control, const QString &property)
{
    m_control = control;
    m_controlProperty = property;
}

void TSimpleBinding::SetInstance(QObject *instance, const QString &property)
{
    m_instance = instance;
    m_instanceProperty = property;
}

QMetaProperty TSimpleBinding::lookUp(const QObject &object, const QString &property)
{
    const QByteArray name = property.toLatin1();
    const QMetaObject *meta = object.metaObject();
    const int index = meta->indexOfProperty(name.constData());
    if (index >= 0)
        return meta->property(index);
    const QString className = QString::fromLatin1(meta->className());
    if (object.dynamicPropertyNames().contains(name))
        throw AssertionFailed(property + QStringLiteral(" w ") + className + QStringLiteral(" jest nie opublikowana"));
    throw AssertionFailed(QStringLiteral("Brak property ") + property + QStringLiteral(" w ") + className);
}

void TSimpleBinding::Validate()
{
    if (!m_control)
        throw AssertionFailed(QStringLiteral("Bind Control = nil"));
    if (!m_instance)
        throw AssertionFailed(QStringLiteral("Bind Instance = nil"));
    m_controlInfo = lookUp(*m_control, m_controlProperty);
    m_instanceInfo = lookUp(*m_instance, m_instanceProperty);
}

bool TSimpleBinding::ControlToInstance()
{
    if (!m_control || !m_instance)
        return false;
    return m_instanceInfo.write(m_instance, m_controlInfo.read(m_control));
}

bool TSimpleBinding::InstanceToControl()
{
    if (!m_control || !m_instance)
        return false;
    return m_controlInfo.write(m_control, m_instanceInfo.read(m_instance));
}

} // namespace wx
