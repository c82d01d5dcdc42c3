#pragma once
// The printer settings over a fresh database: the registry loaded from it, the
// receipt layouts the test registers (only their ids and captions), an empty
// codes folder in a resource folder of the test, and the messages scripted.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/hub/ReceiptFactoryRegistry.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/PrinterCodesFileName.h"
#include "src/printing/TPrinterCodesHelper.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <utility>

class CaptionedReceiptLayout : public wx::core::TReceiptManagerFactoryBase {
public:
    CaptionedReceiptLayout(int id, QString caption) : m_id(id), m_caption(std::move(caption)) {}
    int GetId() const override { return m_id; }
    QString GetCaption() const override { return m_caption; }
    std::unique_ptr<wx::core::IReceiptManager> CreateManager(wx::core::IDatabase &) const override { return nullptr; }

private:
    int m_id;
    QString m_caption;
};

class PrinterSettingsFixture : public wx::test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        service = std::make_unique<wx::core::AttachedDatabase>(database.attach());
        params.LoadAll(*service);
        ASSERT_TRUE(QDir().mkpath(wx::printing::printerCodesFolder(resource.path())));
    }

    void addLayout(int id, const QString &caption)
    {
        layouts.Register(std::make_unique<CaptionedReceiptLayout>(id, caption));
    }

    // The settings as a fresh registry reads them back from the database.
    std::unique_ptr<wx::core::TAppParams> reloaded()
    {
        auto fresh = std::make_unique<wx::core::TAppParams>(folder.path());
        fresh->LoadAll(*service);
        return fresh;
    }

    QTemporaryDir folder;
    QTemporaryDir resource;
    std::unique_ptr<wx::core::AttachedDatabase> service;
    wx::core::TAppParams params{folder.path()};
    wx::core::ReceiptFactoryRegistry layouts;
    wx::printing::TPrinterCodesHelper codes;
    ScriptedMessages messages;
};
