#include "platform/db/TransactionOptions.h"

#include "platform/db/FbApi.h"

namespace wx::db {

QByteArray TransactionOptions::toTpb() const
{
    fb::Status status;
    fb::Disposable<Firebird::IXpbBuilder> tpb(fb::util()->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0));
    if (m_isolation == Isolation::ReadCommitted) {
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
    } else {
        tpb->insertTag(&status, isc_tpb_concurrency);
    }
    tpb->insertTag(&status, m_readOnly ? isc_tpb_read : isc_tpb_write);
    tpb->insertTag(&status, m_wait ? isc_tpb_wait : isc_tpb_nowait);
    if (m_wait && m_lockTimeout > 0)
        tpb->insertInt(&status, isc_tpb_lock_timeout, m_lockTimeout);
    const unsigned length = tpb->getBufferLength(&status);
    return QByteArray(reinterpret_cast<const char *>(tpb->getBuffer(&status)), length);
}

} // namespace wx::db
