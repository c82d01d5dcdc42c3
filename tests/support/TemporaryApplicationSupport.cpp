#include "support/TemporaryApplicationSupport.h"

TemporaryApplicationSupport::TemporaryApplicationSupport()
    : m_support(std::make_unique<wx::TApplicationSupport>(wx::TApplicationSupport::Locations{
          m_dir.filePath(QStringLiteral("P/w.exe")), m_dir.filePath(QStringLiteral("common")),
          m_dir.filePath(QStringLiteral("roaming"))}))
{
    m_previous = wx::setApplicationSupport(m_support.get());
}

TemporaryApplicationSupport::~TemporaryApplicationSupport()
{
    wx::setApplicationSupport(m_previous);
}
