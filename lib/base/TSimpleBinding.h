#pragma once
// Ties one property of a control to one property of a data object, both declared
// with Q_PROPERTY, and copies the value either way on request:
//
//     TSimpleBinding::Bind(this, edName, "text", person, "lastName");
//     ...
//     binding->ControlToInstance();   // the typed name into the object
//
// A binding to a missing object or to a property the class does not declare is a
// programming error and fails at once (AssertionFailed).

#include <QMetaProperty>
#include <QObject>
#include <QPointer>

namespace wx {

class TSimpleBinding : public QObject {
    Q_OBJECT
public:
    // Creates a binding owned by `owner` and validates it.
    static TSimpleBinding *Bind(QObject *owner, QObject *control, const QString &controlProperty, QObject *instance,
                                const QString &instanceProperty);

    explicit TSimpleBinding(QObject *owner = nullptr);

    QObject *Control() const { return m_control; }
    const QString &ControlProperty() const { return m_controlProperty; }
    QObject *Instance() const { return m_instance; }
    const QString &InstanceProperty() const { return m_instanceProperty; }
    void SetControl(QObject *control, const QString &property);
    void SetInstance(QObject *instance, const QString &property);

    // Throws AssertionFailed for a missing control or instance, or a property that
    // is not declared ("... jest nie opublikowana" when the object carries it only
    // as a dynamic property, "Brak property ..." when not at all); keeps both
    // property descriptions.
    void Validate();
    const QMetaProperty &ControlPropInfo() const { return m_controlInfo; }
    const QMetaProperty &InstancePropInfo() const { return m_instanceInfo; }

    // Copies the control's value into the instance (the other way round). False when
    // the target property cannot take the value (not writable, or the value does
    // not convert to its type); the target then keeps its old value.
    bool ControlToInstance();
    bool InstanceToControl();

private:
    static QMetaProperty lookUp(const QObject &object, const QString &property);

    QPointer<QObject> m_control;
    QString m_controlProperty;
    QPointer<QObject> m_instance;
    QString m_instanceProperty;
    QMetaProperty m_controlInfo;
    QMetaProperty m_instanceInfo;
};

} // namespace wx
