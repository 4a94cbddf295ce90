/*
 * Gives each lookup failure kind its fixed Spanish sentence, which becomes the exception's what()
 * text, while the kind is stored beside it for callers that branch on it.
 */
#include "TrackingFeature/TrackingLookupError.hpp"

namespace kestrovane {
namespace {

const char* description(TrackingLookupError::Kind kind) {
    switch (kind) {
    case TrackingLookupError::Kind::invalidTrackingNumber:
        return "Numero de seguimiento invalido. Usa 9 digitos para envios nacionales o el codigo internacional "
               "completo.";
    case TrackingLookupError::Kind::invalidURL:
        return "Endpoint de Correo Argentino invalido.";
    case TrackingLookupError::Kind::networkError:
        return "Error de red. Verifica tu conexion a internet.";
    // Leaves the switch so that this sentence also answers a value outside the enumerators.
    case TrackingLookupError::Kind::invalidResponse:
        break;
    }
    return "Respuesta invalida de Correo Argentino.";
}

} // namespace

TrackingLookupError::TrackingLookupError(Kind kind) : std::runtime_error(description(kind)), kind_(kind) {}

} // namespace kestrovane
