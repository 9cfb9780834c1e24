#pragma once
// The names the client and the cloud agree on that no deployment setting holds: root paths,
// header names and values, the members of a server error and of the log service's exchange.
// The test server reads the same constants, so both ends change together.

namespace velmo::malvor::cloud::protocol
{
/** Prefixed to a host that names no scheme of its own. */
inline constexpr const char* secureScheme = "https://";
/** Only for a loopback address of a deployment (a local stand-in of the cloud). */
inline constexpr const char* plainScheme = "http://";

/** Below the main host: the account, product and forwarding services. */
inline constexpr const char* mainRootPath = "api/v1";
/** Below the main host: the capture jobs. */
inline constexpr const char* captureRootPath = "capture/v1";
/** Below the secondary host: the feature flags. */
inline constexpr const char* featureFlagsRootPath = "flags/v1/featureFlags";
/** Below the secondary host: the log uploads. */
inline constexpr const char* logsRootPath = "logs/v1";

inline constexpr const char* authorizationHeader = "Authorization";
inline constexpr const char* authorizationScheme = "Bearer";
inline constexpr const char* contentTypeHeader = "Content-Type";
inline constexpr const char* jsonContentType = "application/json";
inline constexpr const char* clientNameHeader = "X-Client-Name";
inline constexpr const char* clientVersionHeader = "X-Client-Version";
/** The client name sent with every request and with the cloud web pages. */
inline constexpr const char* clientName = "PentarMalvorControl";

/** Members of one server error, in the array form and the single-object form alike. */
inline constexpr const char* errorCodeMember = "code";
inline constexpr const char* errorDetailsMember = "details";
inline constexpr const char* errorMessageMember = "message";

/** The log service's exchange: the request's members, the reply's members (each both the
    sign that an upload is wanted and its address), the key header and the upload type. */
inline constexpr const char* logsEmailMember = "email";
inline constexpr const char* logsIncludeCoredumpMember = "includeCoredump";
inline constexpr const char* logsCorrelationIdMember = "correlationId";
inline constexpr const char* logsSerialNumberMember = "serialNumber";
inline constexpr const char* logsCoredumpUrlMember = "coredumpUrl";
inline constexpr const char* logsLogUrlMember = "logUrl";
inline constexpr const char* apiKeyHeader = "X-Api-Key";
inline constexpr const char* logsUploadContentType = "application/zip";
} // namespace velmo::malvor::cloud::protocol
