#pragma once
// A pin of the backend's RSA key: the server's certificate is accepted exactly when
// its key's modulus, as upper-case hex, equals PUB_KEY (the services file's
// "backend_public_key"). It adds to the chain and host checks, never replaces them;
// a non-RSA key or an empty pin never matches. The backend client attaches none.
#include <string>
#include <vector>

#include "platform/engine/WebRequest.h"

namespace ZorvanSdk {

class AcceptAllCertificatesSignedWithASpecificKeyPublicKey : public engine::CertificateHandler {
public:
    static std::string PUB_KEY;

    // Takes the pin as it is now: the check runs on the transfer's worker.
    AcceptAllCertificatesSignedWithASpecificKeyPublicKey() : pin_(PUB_KEY) {}
    bool ValidateCertificate(const std::vector<unsigned char>& certificateData) override;
    // The RSA modulus of a DER certificate as upper-case hex; empty when it has none.
    static std::string PublicKeyHex(const std::vector<unsigned char>& certificateData);

private:
    std::string pin_;
};

}  // namespace ZorvanSdk
