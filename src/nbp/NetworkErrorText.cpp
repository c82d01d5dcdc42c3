/*
 * Maps a Qt network error to one Polish sentence, most of them naming the host, with errors that
 * call for the same action grouped together. NoError gives an empty string. Protocol errors and
 * unknown ones fall through to a general communication message.
 */
#include "src/nbp/NetworkErrorText.h"

namespace wx::nbp {

QString NetworkErrorText(QNetworkReply::NetworkError error, const QString &host)
{
    using E = QNetworkReply::NetworkError;
    switch (error) {
    case E::NoError:
        return {};
    case E::HostNotFoundError:
        return QStringLiteral("Nie znaleziono serwera %1").arg(host);
    case E::ConnectionRefusedError:
        return QStringLiteral("Serwer %1 odmówił połączenia").arg(host);
    case E::RemoteHostClosedError:
        return QStringLiteral("Serwer %1 zamknął połączenie przed końcem odpowiedzi").arg(host);
    case E::TimeoutError:
    // A cancelled operation reads as an unanswered server, the same as a timeout.
    case E::OperationCanceledError:
        return QStringLiteral("Serwer %1 nie odpowiedział w wyznaczonym czasie").arg(host);
    case E::SslHandshakeFailedError:
        return QStringLiteral("Nie udało się nawiązać bezpiecznego połączenia z serwerem %1").arg(host);
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
        // These three do not name the host, because the fault lies in the local network.
        return QStringLiteral("Brak połączenia z siecią");
    case E::TooManyRedirectsError:
    case E::InsecureRedirectError:
        return QStringLiteral("Serwer %1 przekierował zapytanie w niedozwolony sposób").arg(host);
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyNotFoundError:
    case E::ProxyTimeoutError:
    case E::ProxyAuthenticationRequiredError:
    case E::UnknownProxyError:
        return QStringLiteral("Nie udało się połączyć z serwerem %1 przez serwer pośredniczący (proxy)").arg(host);
    case E::ProtocolUnknownError:
    case E::ProtocolInvalidOperationError:
    case E::ProtocolFailure:
    case E::UnknownNetworkError:
        // Protocol and unknown network errors leave the switch and get the general text below.
        break;
    case E::ContentAccessDenied:
    case E::ContentOperationNotPermittedError:
    case E::ContentNotFoundError:
    case E::AuthenticationRequiredError:
    case E::ContentReSendError:
    case E::ContentConflictError:
    case E::ContentGoneError:
    case E::UnknownContentError:
    case E::InternalServerError:
    case E::OperationNotImplementedError:
    case E::ServiceUnavailableError:
    case E::UnknownServerError:
        // HTTP-level answers, server errors included, all read as a refusal of the request.
        return QStringLiteral("Serwer %1 odrzucił zapytanie").arg(host);
    }
    // Reached by the breaks above and by any error value the switch does not name.
    return QStringLiteral("Błąd komunikacji z serwerem %1").arg(host);
}

} // namespace wx::nbp
