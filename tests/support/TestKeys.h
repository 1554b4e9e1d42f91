/*
 * Makes a shared folder of test keys and certificates once, then hands them out as PEM texts and
 * file paths. Get() builds the single instance of the process; its constructor takes a file lock,
 * runs MakeAll() if the marker file is absent, and then loads the results. The static helpers
 * OpenPayload() and SealAnswer() play the server's half of the exchange and depend only on the
 * private key text passed to them. The file names are spelled in both MakeAll() and the
 * constructor and have to agree.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#ifndef SOLITAIRE_TEST_KEYS_DIR
// A fallback for builds that do not define the folder. Test processes share keys only if they are
// compiled with the same value.
#define SOLITAIRE_TEST_KEYS_DIR "/tmp/solitaire-test-keys"
#endif

namespace TestSupport
{

// The keys and certificates of the tests' HTTPS servers: two RSA-4096 key pairs (the client's payload key and the
// server's answer key, as the operator issues them) and two self-signed certificates for localhost (the one the
// client is told to trust, and a stranger). RSA-4096 generation takes seconds, so the first test process of a run
// makes them (under a file lock) and the others read them; the test run removes the folder before it starts.
class TestKeys
{
public:
    static const TestKeys& Get()
    {
        // A function-local static: the first call does the work, threads calling at the same time
        // wait for it, and later calls return the same object.
        static const TestKeys keys(SOLITAIRE_TEST_KEYS_DIR);
        return keys;
    }

    std::filesystem::path Folder;
    std::string ClientPublicPem, ClientPrivatePem, ServerPublicPem, ServerPrivatePem;
    // Paths, unlike the PEM texts above: these four files are not read here.
    std::filesystem::path TrustedCert, TrustedKey, StrangerCert, StrangerKey;

    // What the operator's server does with the client's payload: RSA-OAEP-SHA256 with the client private key.
    static std::optional<std::string> OpenPayload(const std::string& sealed, const std::string& privatePem)
    {
        auto key = ReadPrivate(privatePem);
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                            EVP_PKEY_CTX_free);
        // OAEP uses one digest for the label and one inside MGF1. Both are set to SHA-256, and the
        // sealing side has to use the same pair or decryption fails and the result is nullopt.
        if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
            EVP_PKEY_CTX_set_rsa_oaep_md(context.get(), EVP_sha256()) <= 0 ||
            EVP_PKEY_CTX_set_rsa_mgf1_md(context.get(), EVP_sha256()) <= 0)
        {
            return std::nullopt;
        }
        // Room for any result: a 4096-bit modulus is 512 bytes and the plaintext is shorter. The
        // call needs the capacity in size and overwrites it with the real length, to which the
        // string is then cut.
        std::size_t size = 1024;
        std::string out(size, '\0');
        if (EVP_PKEY_decrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size,
                             reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size()) <= 0)
        {
            return std::nullopt;
        }
        out.resize(size);
        return out;
    }

    // What the server does with its answer: the private-key side of PKCS#1 v1.5 (signature padding, no digest).
    static std::string SealAnswer(const std::string& plain, const std::string& privatePem)
    {
        auto key = ReadPrivate(privatePem);
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                            EVP_PKEY_CTX_free);
        EVP_PKEY_sign_init(context.get());
        // With no digest set on the context, the bytes are padded and signed as they are, so the
        // holder of the public key can recover the text itself. The padding takes at least 11
        // bytes, which leaves 512 - 11 = 501 for plain under a 4096-bit key.
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING);
        std::size_t size = 1024;
        std::string out(size, '\0');
        EVP_PKEY_sign(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size,
                      reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
        out.resize(size);
        return out;
    }

private:
    using Pkey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

    explicit TestKeys(std::filesystem::path folder) : Folder(std::move(folder))
    {
        std::filesystem::create_directories(Folder);
        // The lock belongs to the open file, so it holds between processes and the system drops it
        // if its holder dies.
        const int lock = ::open((Folder / ".lock").c_str(), O_CREAT | O_RDWR, 0600);
        ::flock(lock, LOCK_EX);
        // Checked under the lock: a process that waited while another made the keys finds the
        // marker and skips the work.
        if (!std::filesystem::exists(Folder / "done"))
        {
            MakeAll();
            // Written last, so the marker stands for a complete set. If a run stops halfway, the
            // next process finds no marker and makes everything again.
            std::ofstream(Folder / "done") << "1\n";
        }
        ::flock(lock, LOCK_UN);
        ::close(lock);
        ClientPublicPem = Read(Folder / "client_public.pem");
        ClientPrivatePem = Read(Folder / "client_private.pem");
        ServerPublicPem = Read(Folder / "server_public.pem");
        ServerPrivatePem = Read(Folder / "server_private.pem");
        TrustedCert = Folder / "trusted_cert.pem";
        TrustedKey = Folder / "trusted_key.pem";
        StrangerCert = Folder / "stranger_cert.pem";
        StrangerKey = Folder / "stranger_key.pem";
    }

    void MakeAll() const
    {
        for (const char* name : {"client", "server"})
        {
            // Only these two pairs are RSA; the certificate keys below are P-256, which are made
            // almost at once.
            Pkey key(EVP_RSA_gen(4096), EVP_PKEY_free);
            WritePrivate(key.get(), Folder / (std::string(name) + "_private.pem"));
            WritePublic(key.get(), Folder / (std::string(name) + "_public.pem"));
        }
        for (const char* name : {"trusted", "stranger"})
        {
            Pkey key(EVP_EC_gen("P-256"), EVP_PKEY_free);
            WritePrivate(key.get(), Folder / (std::string(name) + "_key.pem"));
            WriteCertificate(key.get(), name, Folder / (std::string(name) + "_cert.pem"));
        }
    }

    static void WritePrivate(EVP_PKEY* key, const std::filesystem::path& file)
    {
        FILE* out = std::fopen(file.c_str(), "w");
        // No cipher and no passphrase: the PEM is unencrypted, so ReadPrivate() can load it
        // without a prompt.
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
    }

    static void WritePublic(EVP_PKEY* key, const std::filesystem::path& file)
    {
        FILE* out = std::fopen(file.c_str(), "w");
        PEM_write_PUBKEY(out, key);
        std::fclose(out);
    }

    static void AddExtension(X509* cert, int nid, const char* value)
    {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        // The certificate is passed as both issuer and subject, being self-signed. The "hash"
        // value is computed from the subject's public key, so the key has to be set on the
        // certificate before this is called.
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        // Position -1 appends. The certificate takes its own copy, so the extension is freed here.
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }

    // Self-signed, for localhost and 127.0.0.1; its own authority, so a client can be told to trust it.
    static void WriteCertificate(EVP_PKEY* key, const char* organisation, const std::filesystem::path& file)
    {
        X509* cert = X509_new();
        // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
        X509_set_version(cert, 2);
        // The first letter tells the two names apart: "trusted" gets serial 1, "stranger" gets 2.
        ASN1_INTEGER_set(X509_get_serialNumber(cert), organisation[0] == 't' ? 1 : 2);
        // Valid from an hour ago, so a slightly slow clock still accepts it, until 30 days from
        // now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
        X509_set_pubkey(cert, key);
        // Points into the certificate, so the entries added below change it directly and the name
        // is not freed separately.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(organisation), -1,
                                   -1, 0);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
        AddExtension(cert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        AddExtension(cert, NID_subject_key_identifier, "hash");
        // The signature covers all the fields above, so any change to them has to come before this
        // line.
        X509_sign(cert, key, EVP_sha256());
        FILE* out = std::fopen(file.c_str(), "w");
        PEM_write_X509(out, cert);
        std::fclose(out);
        X509_free(cert);
    }

    static Pkey ReadPrivate(const std::string& pem)
    {
        // The BIO reads from the string without copying it, so pem has to outlive it; the parsed
        // key does not refer to the text.
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                      BIO_free);
        return Pkey(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    }

    static std::string Read(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

} // namespace TestSupport
