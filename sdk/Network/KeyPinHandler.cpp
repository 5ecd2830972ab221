/*
 * Matches a certificate's RSA modulus against the pin copied at construction, so changing PUB_KEY
 * later affects only handlers made afterwards.
 */
#include "sdk/Network/KeyPinHandler.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace ZorvanSdk {

std::string AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PUB_KEY;

std::string AcceptAllCertificatesSignedWithASpecificKeyPublicKey::PublicKeyHex(const std::vector<unsigned char>& der) {
    // d2i_X509 moves the pointer it is given past the parsed bytes, hence the separate variable.
    const unsigned char* p = der.data();
    X509* cert = d2i_X509(nullptr, &p, static_cast<long>(der.size()));
    if (!cert) return {};
    std::string out;
    // The key is borrowed from cert and must not be freed here, whereas n is allocated for the
    // caller.
    if (EVP_PKEY* key = X509_get0_pubkey(cert); key && EVP_PKEY_base_id(key) == EVP_PKEY_RSA) {
        BIGNUM* n = nullptr;
        if (EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_N, &n) && n) {
            if (char* hex = BN_bn2hex(n)) {  // upper case, no leading zeros
                out = hex;
                OPENSSL_free(hex);
            }
            BN_free(n);
        }
    }
    X509_free(cert);
    return out;
}

bool AcceptAllCertificatesSignedWithASpecificKeyPublicKey::ValidateCertificate(const std::vector<unsigned char>& data) {
    if (pin_.empty()) return false;
    // The comparison is case-sensitive: a pin in lower-case hex does not match.
    const std::string key = PublicKeyHex(data);
    return !key.empty() && key == pin_;
}

}  // namespace ZorvanSdk
