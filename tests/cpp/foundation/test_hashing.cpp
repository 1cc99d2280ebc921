/*
 * Checks eight digest algorithms by sending the same messages through one-shot functions,
 * streaming hashers and the cores beneath them, and comparing the results with digests computed
 * elsewhere. The list of names ties the tests together: a name selects the hasher, and its
 * position selects the expected column. Fixed messages cover the lengths where padding changes
 * shape, random ones are checked against Python, and CRC-32 is also compared with zlib. The
 * remaining tests pin the behaviour callers lean on: a digest can be taken mid-message, reset
 * starts afresh, and an unsupported SHA-3 size falls back to 256 bits.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "Oktra_Error.h"
#include "Oktra_HashCRC32.h"
#include "Oktra_HashMD5.h"
#include "Oktra_HashSHA1.h"
#include "Oktra_HashSHA256.h"
#include "Oktra_HashSHA3.h"
#include "Oktra_Text.h"

using namespace Oktra;

namespace {

// The eight hashers in the order of the digest columns below.
const std::vector<std::string> algorithms = {"crc32",    "md5",      "sha1",     "sha256",
                                             "sha3_224", "sha3_256", "sha3_384", "sha3_512"};

// Turns a name into a streaming hasher behind the common interface, so one loop can drive the
// whole list. The tests count on an empty hasher from each call. An unknown name records a test
// failure and yields null, so a name added to `algorithms` needs a branch here first.
std::shared_ptr<Hashing> makeHasher(const std::string& name) {
    if (name == "crc32") return HashCRC32::make();
    if (name == "md5") return HashMD5::make();
    if (name == "sha1") return HashSHA1::make();
    if (name == "sha256") return HashSHA256::make();
    if (name == "sha3_224") return HashSHA3::make(224);
    if (name == "sha3_256") return HashSHA3::make(256);
    if (name == "sha3_384") return HashSHA3::make(384);
    if (name == "sha3_512") return HashSHA3::make(512);
    ADD_FAILURE() << name;
    return nullptr;
}

// The counterpart of makeHasher for the static one-shot functions. There is no branch for unknown
// names: whatever is not one of the first four is taken to be a SHA-3 name.
std::string oneShot(const std::string& name, const std::string& data) {
    if (name == "crc32") return HashCRC32::hash(data.data(), data.size());
    if (name == "md5") return HashMD5::hash(data.data(), data.size());
    if (name == "sha1") return HashSHA1::hash(data.data(), data.size());
    if (name == "sha256") return HashSHA256::hash(data.data(), data.size());
    // Dropping the five characters of "sha3_" leaves the bit count, so "sha3_384" becomes 384. A
    // name without digits after that point would make stoi throw.
    return HashSHA3::hash(data.data(), data.size(), static_cast<uint16_t>(std::stoi(name.substr(5))));
}

// Pairs the bytes to hash with a printable label, because the patterns hold unprintable bytes that
// would garble a failure message.
struct Message {
    std::string bytes;
    std::string label;
    // The bytes come from a C string and so end at the first zero byte. The quotes in the label
    // keep the empty message visible as "" in the output.
    static Message text(const char* text) { return {text, "\"" + std::string(text) + "\""}; }
    // Byte i is (31 i + 7) mod 256: the same pattern the expected digests were computed over.
    static Message pattern(size_t size) {
        std::string bytes(size, '\0');
        // The sequence starts 7, 38, 69; byte 8 is 255 and byte 9 wraps to 30. As 31 is odd, 256
        // consecutive bytes hold each byte value once, zero and the values above 127 included, so
        // code that stops at a zero byte or extends a sign gives a wrong digest.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + 7) % 256);
        return {bytes, "pattern(" + std::to_string(size) + ")"};
    }
};

// One row of the table: a message and its digests. Column a belongs to algorithms[a], and the
// tests index it without a size check, so a row must supply eight strings.
struct KnownDigests {
    Message message;
    std::vector<std::string> hex;  // in the order of `algorithms`
};

// Computed with Python's zlib.crc32 and hashlib. The pattern lengths straddle every padding
// boundary: 55/56/57, 63/64/65 and 127/128/129 for the 64-byte blocks, and rate - 1, rate,
// rate + 1 for each SHA-3 rate (72, 104, 136, 144).
const std::vector<KnownDigests>& knownDigests() {
    // Built on the first call and then shared by the tests that loop over it. The 128-digit
    // SHA3-512 values are split into two adjacent literals that the language joins; a comma
    // between the halves would make a ninth column and cut the expected digest in two.
    static const std::vector<KnownDigests> table = {
        {Message::text("abc"),
         {"352441c2", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
          "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
          "e642824c3f8cf24ad09234ee7d3c766fc9a3a5168d0c94ad73b46fdf",
          "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532",
          "ec01498288516fc926459f58e2c6ad8df9b473cb0fc08c2596da7cf0e49be4b298d88cea927ac7f539f1edf228376d25",
          "b751850b1a57168a5693cd924b6b096e08f621827444f70d884f5d0240d2712e"
          "10e116e9192af3c91a7ec57647e3934057340b4cf408d5a56592f8274eec53f0"}},
        {Message::text("123456789"),
         {"cbf43926", "25f9e794323b453885f5181f1b624d0b", "f7c3bc1d808e04732adf679965ccc34ca7ae3441",
          "15e2b0d3c33891ebb0f1ef609ec419420c20e320ce94c65fbc8c3312448eb225",
          "5795c3d628fd638c9835a4c79a55809f265068c88729a1a3fcdf8522",
          "87cd084d190e436f147322b90e7384f6a8e0676c99d21ef519ea718e51d45f9c",
          "8b90ede4d095409f1a12492c2520599683a9478dc70b7566d23b3e41ece8538c6cde92382a5e38786490375c54672abf",
          "e1e44d20556e97a180b6dd3ed7ae5c465cafd553fa8747dca038fb95635b77a3"
          "7318f7ddf7aec1f6c3c14bb160ba2497007decf38dd361cab199e3b8c8fe1f5c"}},
        {Message::text(""),
         {"00000000", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
          "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
          "6b4e03423667dbb73b6e15454f0eb1abd4597f9a1b078e3f5b5a6bc7",
          "a7ffc6f8bf1ed76651c14756a061d662f580ff4de43b49fa82d80a4b80f8434a",
          "0c63a75b845e4f7d01107d852e4c2485c51a50aaaa94fc61995e71bbee983a2ac3713831264adb47fb6bd1e058d5f004",
          "a69f73cca23a9ac5c8b567dc185a756e97c982164fe25859e0d1dcc1475c80a6"
          "15b2123af1f5f94c11e3e9402c3ac558f500199d95b6d3e301758586281dcd26"}},
        {Message::pattern(1),
         {"4c667a2e", "89e74e640b8c46257a29de0616794d5d", "5d1be7e9dda1ee8896be5b7e34a85ee16452a7b4",
          "ca358758f6d27e6cf45272937977a748fd88391db679ceda7dc7bf1f005ee879",
          "cede129be98611a262bb6aa1ca460aec32328141ef164038c3d39fb5",
          "5223f7670b3b9ba04f57d477478ae77a58190d89f21da0b0be774735e23f9c96",
          "63f5763974f03d59b3305ba886d80e8872d9695ca21d3ecb1612e50ed45c3ea4b69c2a2004f5b19d57e455f6d276e0f8",
          "340d7ff9f80cab5032d68e7437a7aad37695f663934c54922f7f09b22be42c32"
          "e17e6ab08abf273f9f23121120fa1660e262f8625c97419bacd73310392f8b3f"}},
        {Message::pattern(55),
         {"7bce8a99", "c9e512626618c9980ef21a96597af94c", "749bbefb28edc4638b28b2b9a9e03ab9a4032b90",
          "8aa994584139d128848eeebc4e815639ba5ab6e6e39574195a63ac4f14f7c43b",
          "e72812a6b9ec7f4419fc95fc2cdbbab42289c02b28c7e3549639db90",
          "916e9565e8ea6b0e2d16fdb98146e036085123d9ad35fc56fa1f94b67f17e13b",
          "03f94700116a9f3e27653fcc11149787e7d1e5d9efc5caee24f4f15a3443e3198e12411dee2d1de282d3552113c263f5",
          "0b4f88490d619fcbd1626379be8512ea4f9985d24886657026d88f113ca3adf7"
          "a32046306fe8c1a8627bb3593e0f1a1edf5a8e84b2e10e78c4e48f061c09c7ce"}},
        {Message::pattern(56),
         {"90cbb96b", "ecde7caa08e9f5657c863df107cac60a", "a5b6e9c29d201c774753ff8e7fb64931656f5e63",
          "ad574708f75c044c9b85de64cb568ee7711ff4f36448c6242f053ba8f6cc2b63",
          "532ef4b5a321179090d20d01d28449d2d8ed76c2112ec7942a788328",
          "e2e529b7576e7d6fc169ca348ad1500f98be7cdc265471165cd4bb7771ba94c9",
          "e35412c31acc45055a41e2ef705358fed4daf02ba91799e7d91745ac4877e7ce0b573a252abdd541329392be05859dff",
          "8db761b87b9d4f0313b69ecda1275ac9fdebd6c8667efa06776dccd9bef63e49"
          "0fd658eb0a578b71f359479b1b3f304a1d1545643c2e3f411527d93071fae52a"}},
        {Message::pattern(57),
         {"032943c5", "b17b1a018dd6a4d1edda8aca15f17846", "eb0737bed5451790722b2df351829ce117e3d9dd",
          "5b46e502092be01b1100193e089fdda95638c12e19a1d24f308eb2c3d3ae849d",
          "24d0768fbd319f124ea27ff7189b4ce5db7061145542e80bcb867b1b",
          "9b6e446e1dfbeae91de350d74fcfa2f24f9daa5ac842484e7155e94a8106f587",
          "0adedfda320c6f26a0931a10d4d153d7f62b7993b8df056cff67deeea94c2ccb10eebc1e15aca9895944159c81d9243b",
          "f39c30f92f8bf325327a6849519bbbc0aed46b0d218ecd23440d00a4e2b6fa0e"
          "91844d7750fd8bf9c51c9f43944b150d43f735f4ec9030a1319030000775b64e"}},
        {Message::pattern(63),
         {"794b269d", "2f0301069e1c40af7f6c8f843b1b13f2", "d1a454409359fc372b4d22b3cea6488d6ba1be00",
          "280ed3e8ff1df845b2e7dfe6ac6cee817bef20e783cc65abc41b818b4d2fe076",
          "b2082f7083fe751cbcf5a34e75ba4a5f0fd41a679c8c3e3db06ed7ec",
          "3e786335b657a079a7e730379448af9c5e14671da4e13ef3dfc736147d642df5",
          "3483fcc8fc4cccef09c0a05792bab20475ba768d1931afb25c820ff9ede2406aeec350a02d7a83ea06de54ade8bfea83",
          "c2b588cc99fcc084de01e454725526e4cde9d27fbe2a7fda3b10e088bbebe60f"
          "14da4facca3eb14d3d9c6a693bb74c20bfc7ed553633fa41b3445d6ef64eaf19"}},
        {Message::pattern(64),
         {"84c86088", "b6bf87c24b1bc334e2541387a92b981b", "39a0d8b645ad85f1f976731ed112ac9455e28b78",
          "c6ab9724ade5b6a7a1edfffb12f3aa9181351355af8fd08c919952ad211339dd",
          "6e80471101efb045b91757aa9ae15827bda75ed7292103d7e890dfb5",
          "b30a993739c6a79760c167106940937d1f5c3b8c3f0e09f9b3400a4dd1991374",
          "800060d19ad1bcc6f62a85d30923b03c8c3e6185e60d84ac6155c2844af77f529ed8e4c5e082a50dbe7b8188b4def8c5",
          "724541e66c432692939e06b97a1c670f5535a73cdde84655d4621df6769e86b0"
          "b610a031113f664820be9d4989477f0cc5ecb47745ccb2a8cd8875f6b3ebc856"}},
        {Message::pattern(65),
         {"34e57bec", "f168246f08b6134d66bd2a10343fa9f1", "d0c96e18890114a14716e9686528d2e3fdba8d9e",
          "788367c73c7ddf4c53f65e68cc0d943e6227ab55b0e78ba63ace822b1c6301c0",
          "9d6ac27743a2738bd5580f87096a4011f52dbde7767672eef5f354d7",
          "6be301390ae0774ab8f7d59686dff6c7576505cb4a229fd6e6e369d1795108b6",
          "7aa7c5dd6eb311cf841168edc785105e45c310066aec83cb0638c9466845ba9fc70e45f9bb7d818171176210d2bf3e90",
          "5f1093c69aad95c9d91693083ae5cd69eb9c6b46509b1ec617fa522f83198ed4"
          "3d3157a8edd1002e480540e30cf010fe7756c8fe31af0bb8e0a98c91cd441ca9"}},
        {Message::pattern(71),
         {"0480914e", "e2264a41838e27f23965b68e9cffbd10", "64aa38cd51d7f21e8e1a80de8112dd0658dd63d8",
          "b4d079c3da387729008e096f129032366ba3b1b13f07c57352afd083824d1de9",
          "981c6d9ddb829d1e02fa078623606994b8fc7c9911ae8e2b2d9218a8",
          "08dc4b08103212f7147acb126935f702831ddc658f1af45eb56022bc006ea9c7",
          "dd449c999dc3b39d30b7b3f9701426c007ffef2af5019ee2696d5f57779584551d8ef47d3d2b716917ac77dae1e423a0",
          "15e93a11d76e7f88387b7aff41ec4e220da38c1bfb86ae472321667489308ad1"
          "b8b1aa6e2c3413a9e6d558381f27e62177924b53af5c5bcbfaed6e3b42b4105c"}},
        {Message::pattern(72),
         {"95b4a063", "ea45cc98151df859fa1f1f000296afce", "0fc775c234d6c8448a3678e209c1b13aef9287e9",
          "9c6db2e3af616bebc9de6e90f9d1be29621157db8a0718aa2fe36d84fc451f87",
          "d7299d718f34a0027ec2b6b674e63f975aa379cfe8d5e95dbc2a9e11",
          "e1db4b2b87ec8b848450dc0b2696aa28d27ffca06840f184a3b96113275288e4",
          "90d6bb5f54e1f79192981d60d5e22117c86518789019086227796e41b583ba8e4571bb47918826a1990db22b5262ccd0",
          "9032e99e709fc9205b3f5f15f68f4f02f5afa4ffbed99628ad385247be2b492d"
          "82cf4e7871339535baf2424443100cff38587507401d0f241e5006a474788726"}},
        {Message::pattern(73),
         {"5df2c5d2", "55aa47c83ce840c65fdeac53ce121e87", "27a2a1fea010cf2c1108e5dd4bdba043d587e073",
          "5289296269eaf1e62e77cff45f520309cb0a5d5ac7290e09be5714cb3602ffb2",
          "dabdd71d41daf728f2be92e43c4867c0744d45cc9863ee9ced19a650",
          "768142f9b927a4ee4975ff9eaf63de4b66e299a42a136d5523f85f49b2e123bf",
          "8bfe321e745e3660665743c46f4cf2c8a532daec4a66581c636a6d43548177106acf51cd376c68a7a92f3b11f17086e0",
          "8d24425518611222be23bf73f200e9bb9985b21143ddc579c6884cdf61371224"
          "77e039b8c174fcfd9df773459c9b048edc855fcd5bccbee8c6533556113f7ecd"}},
        {Message::pattern(103),
         {"8c550e19", "8eb4c323ad214619a9735703cf780443", "d66cf6cad0d6d1c10061f29ec20a79cf507effac",
          "e571c2a147c1eceec5dd8b6aeb1889aae50ea41b623d3026abc665acff5201f9",
          "7a4aa8c0d6f9210cc4843a535752259ff22f80f54e7af51a60561b86",
          "27aee5290a67aade8ab6f8fe24b7046169658e8a403684eda825387cff4e33ad",
          "89d3106193588af14d213f1c255f5c41d777c9343d93f761a1f3a62e6bf71e8e0487af222ab85777de9700043b5f9bbc",
          "74013254c8b66f8c479a3bea2e0869641ed9ad3dad4e21f98464e420f79d782e"
          "0395e453c2527659f4dc9de200017ef4ce50d4f0a7910aa3a108cc84d8b18a45"}},
        {Message::pattern(104),
         {"5b5d9163", "c0d9c2a6bc958a14ecce34a07644d205", "55e2d15c1d7e04fe1c3fc1bca464f6737958b7af",
          "23741790d156ecb2e1f43040faf528c96695945ff60b140c017b18137ca88888",
          "51b14007010580d4f024604a120c491c4df5226ebc5d74598494eb47",
          "a206ad75da5a1cc045683988b7caf2b3802e1d994946f5ed9b9d327cc5de1a06",
          "4f31c05e040f370e5a5fed88aade66aea3224117cdabc87510439766e595091c87ec72f91045d3a637f360ba957f14e9",
          "4a6f8541a85dbc9916e54adeaad03b6d73a3313f2019ee6b05e7429a3578d215"
          "dd5757beb34d5a47f202d35ec6bbb22fa75842241f0468621c661584a274f8f5"}},
        {Message::pattern(105),
         {"66520c2b", "f3c5078c547ef2b58e2beb327be042de", "5fd9eacd785e626e3e8b72e1d4f7da20db61fad4",
          "b9eeabc1150408b0798f41474ca2631a1e1d21d596db4420f3e23a2e05b3d9e3",
          "9f9ff20debb2d91f2adcd67c17d837621b5048e41c3c8579ac3d5862",
          "00bfd3d8e81ba1c8e0edb1339d99d88c504c6cfda5bbc17d1ace29bbb0d32db8",
          "e146b047ccae1f418cc3816d4ee139ce0a639b9f6d062e78b20fd0b00706e50cf1acd34b728c0729f804dd7a819a81b8",
          "46ad3d779b4d4b03538b994febf8759a4ee61ac99e8af3edae5668b3bc47f3ce"
          "4d9b5b04f81cce81cd110db7d3f52533504898ed3144ab081604f040a90e60ec"}},
        {Message::pattern(127),
         {"4a84318a", "27670172396247fa5f68637f13f8933d", "bebc42d2d3d1e5fb8ad8895c2dcef2d68a6c279a",
          "192409cd280e14b743642ad1343fbd3e82d9305de72c078117745a679210cc3d",
          "7f6df0961b4d549092c1d2cbd1d4e611b1ff2e955be633652f3c882c",
          "ad7db1e12f5f8bdad0d465b6398310cb0114c386f8c3f39e0560c23c9b30ad62",
          "890781c6c232d7806bee748b94ec6e56fd83c6acae39a700b40fd22eac76eba5fb5c78b3040de74fba86800a4827f572",
          "c4c1ca7e67550e19e2a043fb232c17a443a5975277c3b65c39d3e30be58c5eec"
          "6f6276dc03400c7869fd5dcfbb71360e8b1c52e29efd2bf20bc3e3debce4bb93"}},
        {Message::pattern(128),
         {"9c4ce8e8", "3e85b70ffc8df5c735ecf2a8f14f1bee", "0060f2a7e34b6e4d459f560197ef93243732a400",
          "cc548ca2dec1f6fe4f58b2e27aa9c7521607df1130d140b55a4dad0665302356",
          "893ad15a0b19dcbabfd9bfcf9ed8f684a1e162546e42afb4ec3f7409",
          "9e916e6e7aab95dc0123604f9c2aed99190072c898aec94e806a0d94121fa190",
          "9d2e249ccb5e8084f18a82de1376cd2d025b21ee0deaaba5952d5cf22e5aa8295b5d5b2143f9b75d7075e2c37ee190b1",
          "3db3b4e6f1a545d00d7b38144abee8ade814bbd0843701d14d6a1a1bd03d07a5"
          "096507c971c03fa3904c2b0f358bfc640c325edf04fc53ef054933a2f95ae52c"}},
        {Message::pattern(129),
         {"0f93dfac", "e45ecac9930fe93de302f98ba673ba36", "3a16082d1bf09b604907ec6908b9893ca3e937c0",
          "81e89a7b2911aaa7795f9e3d4910cb47d6cd2b00d83b8399481527261a1a7519",
          "250cf8cfcc3302e5fe0e890a7930d7f9e7c8c8f730359506cf1696c3",
          "03d10b6558814908ec9dfa856c1c70a118a91910db6a69d2e8c9bd3bee3d186e",
          "9c8d319c7c6d1c281cabb89ce231249ae831e9842feb054d033ebf331681cbfd25244e83e572ef4b518c793c3903be66",
          "ead279c3cbbf0948d54e86c44232c421db2e9ef4c960e126a3c2b05ffcb410bc"
          "706fa42a842b2d90e364633d0a135e4074e0052d4a23f1e01f96bcbebb85a2b2"}},
        {Message::pattern(135),
         {"63925b81", "8c040a9a3fd71ad14192d90ff4437a96", "03718638a4a13734c43b3ddab053492029eaebcb",
          "8dc4c3808177a1929f7a7bbb69357dc0df4ddd4f52982df5557e1620d67e63ff",
          "fc86f05344e72793ec11a3c2d6cbd916415eb58ad2b343aafd811654",
          "27177c35076523ab12bf3c60c7e340ac833bee9017b0b9d273d25f1bc8759ce1",
          "96978753dd68d38945aafa0f3cfc31fad8b6771868959d154201f59d3f666a4674c4034a29d0e00e7053171466bae0d0",
          "583439ef05460f9775ab2dd129cf86e3619cb0cdd5b08414ed4a234d061c5f08"
          "2a2a0b4879d8dff826110fedbde9d49ef97bed427d6f7295a2dcf5e59bdb37ce"}},
        {Message::pattern(136),
         {"056caf38", "df73c6b0b76d258a30b61a12bf6072b0", "2040e82cd626142536aadf74b3cd2c5d1c782ab2",
          "c24b158fded40acdd875625ecbf3733ac2056516bf20a20c920404d4ca720ba6",
          "4e12a11213ab7f51a33e14df669854f4fc0651bd516ccb6f8835eadd",
          "bf55dd8c0b4dd0f226d019f9b85d74e3d77cd13409e1306665a44cc688a93d6e",
          "11a32a1dab51c3bbbfb2b21c2c7dfe431a696bf954cddc88f743561e8a8c2deb3e11584702c747890f02fca70a802b92",
          "b58e567cc5e9e7fbf1b6485c814f97030748ce1218ff693618530cd199e9a5e7"
          "31bb09e8d6348528ab16bea466e18a2c0f2d0eb48d2d1de63cde06cb5cbfb685"}},
        {Message::pattern(137),
         {"3abf5711", "670e4902cc9fcacad13c7a303df476a2", "72902777c4b44ae586d122a7cc41efabf7348bc4",
          "3e28a29dd0249f4b8b9c78d1a497b28885bf4b69ee8fcdc6b6140987d6b76dc3",
          "af07ebe4b19474ecda9d1cb30d60c94f7aa05471fceabbc5b6490ec6",
          "b88ad98270115d9a7d164a81476b4b1c999eac7a9b67cfe013c365496a599e11",
          "be53b34438176f7e70b73be342c383ecc43da08b0173f19919342a548da61b7959eb3eb9248e185716f99192e003efbc",
          "c06410f36f7850445951bde73059bab501cbc3300939cc5a880385d300c1ae0b"
          "6d569d196e9291c63fa97a1ad3094f2f8bdd4a7d2a1d1033db6b769d65832f8b"}},
        {Message::pattern(143),
         {"6a960e99", "e6a53a387acebe88efe304249ebcef8e", "818c0e19dc63992c2f38d519fdb43740e339ead3",
          "954a89c22379c8c8d3873d7629d999b17c20a918a58df017d46ea4dbacd82cab",
          "cebd5e21a7cf837343b82f921dcdb51b20e94a30fa97241cb59d859a",
          "61146d07a4fd5f159342f66f43a0b0cdb4b5ec9a886b2b9e4d12979f0b6ddc30",
          "9d5f2cbe7363e8690ac7421f98503634729a8f81b596528c413f665944fb17fcd5762ce44ca4a2cb6032bc17bddb5976",
          "f5936fb3d32236ec8e833628620036519d05a5a5e018737d6fe601b665e88a18"
          "3f1aaff742f017690a82c6e667c2b3232439967329a9f80646df439c97bbf8e1"}},
        {Message::pattern(144),
         {"3e0b8ba5", "0190ad1964d1a9ec6f909f67453f6932", "b04347aaa1ad87ffad57833744dcd92ee8be4992",
          "8e199690f08da68d684a89e782ecb9523b6f7eba20503f4f85307cf090cba03c",
          "3ce60a8c0c0455d78859a85f69a988499f50f34404b7552fb72244f3",
          "40d4e5a107f97724a6120a755ef7f314d77e7e5cfcaeb90fa5c65bb6fb370bc4",
          "d288cde4b4879f3d784412ead6fde4fe325d0e7f90486459732ad908a3be27a71bc655b516a52e6b3642481cbdc6615a",
          "325163bfe34550a34c220034f05427f523a2f9c23f8a1dda8c52543559b4a397"
          "7f6b1c4eae10e219cb0b6f82bd0f8625e44cd750db06e1a808f864a9777b097a"}},
        {Message::pattern(145),
         {"bae157fe", "bae559a8ef89311c2eb983785db7d941", "19ef87b71f4a284cb77d0d05500eee3d619d9292",
          "382cce968006fb1bd57dd434379c2790c79cbb4f19c609aad9707de281d01d94",
          "62eb48af0677968d04a8b23cfb27e516af1b3126c2cd9900f290c5e8",
          "554a8399c4522575775d9f61529d3cf989ed2f003b40a237cab95f37c66aa075",
          "2d8521b887516eaefdf63376fd09eefd7e37e5ddfb3f4ea027fb2abf9e45d1e9ce78d3271507310b99737bdd11d2f188",
          "0b9d4c5626ad8d86d0b513b69f32a1e5fc441a5d641b96dab364fa748c555baf"
          "fe90d3414c912c3a5b6f0b790a1d40f28f3c89167a9dbd5310ba5f55a8c7adb6"}},
        {Message::pattern(1000),
         {"8902161e", "2b1e78d5765de9e10495a01412a1cf22", "414475341017ec91703435a6f290324818f983e9",
          "5097e7d587352f5097062ae679f37bda5802d9f875aba14c8cb4d1a188ada179",
          "7989dfd171a962c2ddef4ca6034a480e33f92d9ec131d6e378309cee",
          "e9612e6ecfc2fc3c9467302e2563d3155906eaf49e0bb663e460791ef2fec839",
          "70f30a5988edf28989c9d1bce5b07762120fbf8c9f53a466db2a02aed8c0f08bd24f70a57da28269c565575524967823",
          "842d060a3f1a6d6b80aaf57258f0edb7e1c0abcfa112479ac989b1527d0b0c5e"
          "f6da88b7f6c80cd05a7a1e08d46865bf02620044ded6ef5c21c8902a38d4f909"}},
        {Message::pattern(4099),
         {"ee39a9cc", "c1af627e40cdab7664e22bde3540c63c", "2a8c5a684d89569edc6cd8d44541cace53a7a124",
          "c8f9533a174e0066d1c828b946fd122d0e3b13d61b011dcf3a29964e3162acc6",
          "9c1a4961a3ff0428d7a97876e1f2af8323330653dc352f7308838613",
          "b7fe3d8e9583da94bab6a2f312e08b071a9ffdaf590783a84df26dfb3dd8464f",
          "e1cf815f45781de1c16c535728eaab142e72d6b5cc3ba3581ca6683d7b55a89b84836c3d761dc8813ecf0eedabaf8795",
          "7bcbab382182380d0ddbaac2f1db1ae50598d26f27aeccf364f7b39d74191efb"
          "36d135fc48be9a2896d21023c567cc389f0e8a98010c80131b5d556480b86c6d"}},
    };
    return table;
}

// Brings raw digest bytes into the text form of the table, so that digest() and hexdigest() can be
// held against the same expected string.
std::string hexOf(const std::vector<uint8_t>& bytes) {
    return hexText(bytes.data(), bytes.size());
}

// Feeds `data` in random pieces (empty ones too), taking digests between the pieces.
std::string feedInPieces(Hashing& hasher, const std::string& data, std::mt19937& random) {
    // Counts the bytes already handed over. With empty data the loop is skipped, and the result is
    // the digest of a hasher that received no update here.
    size_t at = 0;
    while (at < data.size()) {
        // The draw gives 0 to 199, clipped to what is left: with 55 bytes remaining, a draw of 120
        // becomes 55. Pieces can exceed the largest block, 144 bytes, so one update may finish a
        // partly filled block, run through a whole one and leave a rest. A zero piece makes no
        // progress, and the loop simply draws again.
        const size_t piece = std::min<size_t>(data.size() - at, random() % 200);
        hasher.update(data.data() + at, piece);
        at += piece;
        // Taken after about one piece in four and thrown away. Its purpose is the side effect it
        // must not have: a hasher that padded its live state here would return a wrong final
        // digest.
        if (random() % 4 == 0) (void)hasher.digest();
    }
    return hasher.hexdigest();
}

}  // namespace

// Sends the whole message in one call and reads the result by three routes: hexdigest, digest and
// the one-shot function. A mismatch in just one of them points at that route rather than at the
// algorithm.
TEST(Hashing, KnownDigestsInOneUpdate) {
    for (const KnownDigests& known : knownDigests()) {
        // The index serves twice, as the position of the name and as the column of its digest.
        for (size_t a = 0; a < algorithms.size(); ++a) {
            const std::string& algorithm = algorithms[a];
            const std::string& data = known.message.bytes;
            const auto hasher = makeHasher(algorithm);
            hasher->update(data.data(), data.size());
            EXPECT_EQ(hasher->hexdigest(), known.hex[a]) << algorithm << " " << known.message.label;
            // Runs on the hasher whose hexdigest was just read, so it also fails if that first
            // call had closed or altered the message.
            EXPECT_EQ(hexOf(hasher->digest()), known.hex[a]) << algorithm << " " << known.message.label;
            EXPECT_EQ(oneShot(algorithm, data), known.hex[a]) << algorithm << " " << known.message.label;
        }
    }
}

// Repeats the known digests with the message cut up, since the result must depend on the bytes and
// not on how they were grouped into updates.
TEST(Hashing, KnownDigestsInAnySplit) {
    // The standard fixes the output of mt19937 for a given seed, so a failing split comes back on
    // the next run. The generator lives outside the loops, which lets the splits differ from case
    // to case.
    std::mt19937 random(20240601);
    for (const KnownDigests& known : knownDigests()) {
        for (size_t a = 0; a < algorithms.size(); ++a) {
            const std::string& data = known.message.bytes;
            const auto bytewise = makeHasher(algorithms[a]);
            // Single bytes walk the internal buffer through its fill levels one by one. With
            // 64-byte blocks, a 65-byte message fills a block exactly and then starts the next
            // with one byte.
            for (const char c : data) bytewise->update(&c, 1);
            EXPECT_EQ(bytewise->hexdigest(), known.hex[a]) << algorithms[a] << " " << known.message.label;
            // A second hasher is needed because the first already holds the whole message.
            const auto pieces = makeHasher(algorithms[a]);
            EXPECT_EQ(feedInPieces(*pieces, data, random), known.hex[a]) << algorithms[a] << " " << known.message.label;
        }
    }
}

// Pins what a hasher reports about itself and checks those claims against the digests it really
// returns.
TEST(Hashing, NamesAndSizes) {
    struct Expected {
        std::string name;
        uint64_t digestSize;
        uint64_t blockSize;
    };
    // For SHA-3 the block size is the rate, 200 bytes less twice the digest size: 200 - 2 * 28 =
    // 144 for sha3_224 and 200 - 2 * 64 = 72 for sha3_512. A longer digest thus means a shorter
    // block. CRC-32 does not work in blocks and reports 1.
    const std::vector<Expected> expected = {{"crc32", 4, 1},       {"md5", 16, 64},       {"sha1", 20, 64},
                                            {"sha256", 32, 64},    {"sha3_224", 28, 144}, {"sha3_256", 32, 136},
                                            {"sha3_384", 48, 104}, {"sha3_512", 64, 72}};
    for (const Expected& e : expected) {
        const auto hasher = makeHasher(e.name);
        // The reported name has to equal the key that makeHasher accepts, so it can be used to
        // make another hasher of the same kind.
        EXPECT_EQ(hasher->name(), e.name);
        EXPECT_EQ(hasher->digestSize(), e.digestSize) << e.name;
        EXPECT_EQ(hasher->blockSize(), e.blockSize) << e.name;
        // Compares the announced size with the bytes actually delivered; a caller may size a
        // buffer from the first and fill it from the second.
        EXPECT_EQ(hasher->digest().size(), e.digestSize) << e.name;
        const std::string hex = hasher->hexdigest();
        EXPECT_EQ(hex.size(), 2 * e.digestSize) << e.name;
        // Lowering the text changes nothing just when it holds no capital letter. The string
        // comparisons in the other tests rely on that.
        EXPECT_EQ(hex, toLower(hex)) << e.name;
    }
}

// Follows one hasher through a message that is read in the middle, continued, given an empty
// update, reset and used again. The order matters, as each step starts from the state the previous
// one left.
TEST(Hashing, DigestLeavesTheMessageOpen) {
    const std::string abc = "abc";
    for (const std::string& algorithm : algorithms) {
        const auto hasher = makeHasher(algorithm);
        hasher->update("ab", 2);
        const auto ab = hasher->digest();
        // Two digests in a row must agree. The next check adds that they are also right, since a
        // hasher could repeat a wrong value.
        EXPECT_EQ(hasher->digest(), ab) << algorithm;
        EXPECT_EQ(hexOf(ab), oneShot(algorithm, "ab")) << algorithm;
        // Continues after two digests of "ab". Had either of them added padding to the stored
        // state, the result would not be that of "abc".
        hasher->update("c", 1);
        EXPECT_EQ(hasher->hexdigest(), oneShot(algorithm, abc)) << algorithm;
        // A null pointer with length 0 has to be accepted as an empty update and leave the digest
        // alone.
        hasher->update(nullptr, 0);
        EXPECT_EQ(hasher->hexdigest(), oneShot(algorithm, abc)) << algorithm;

        // After reset the hasher must match the empty message. Hashing "abc" again, split at
        // another place, then shows that no buffered bytes or length count stayed behind.
        hasher->reset();
        EXPECT_EQ(hasher->hexdigest(), oneShot(algorithm, "")) << algorithm;
        hasher->update("a", 1);
        hasher->update("bc", 2);
        EXPECT_EQ(hasher->hexdigest(), oneShot(algorithm, abc)) << algorithm;
    }
}

// Fixes the byte order of the CRC in its binary form, which the text form alone would not settle.
TEST(Hashing, CRC32DigestIsMostSignificantByteFirst) {
    const auto crc = HashCRC32::make();
    // The CRC-32 of no data is 0, and the text keeps its leading zeros to stay eight digits long.
    EXPECT_EQ(crc->digest(), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(crc->hexdigest(), "00000000");
    crc->update("123456789", 9);
    // The value 0xCBF43926 comes out as CB, F4, 39, 26. Copying the integer straight from memory
    // on a little-endian machine would give 26, 39, F4, CB.
    EXPECT_EQ(crc->digest(), (std::vector<uint8_t>{0xCB, 0xF4, 0x39, 0x26}));
    EXPECT_EQ(crc->hexdigest(), "cbf43926");

    // The core is fed in two parts to show that its running value carries over from one update to
    // the next. It hands out the plain integer, where byte order plays no role.
    CRC32Core core;
    core.update("12345", 5);
    core.update("6789", 4);
    EXPECT_EQ(core.value(), 0xCBF43926u);
}

// Uses the cores directly and compares them with the hashers' one-shot functions. The 300 bytes
// are four 64-byte blocks and 44 more, or two 104-byte blocks and 92 more for SHA3-384, so both
// whole blocks and a tail are covered.
TEST(Hashing, CoresMatchTheirHashers) {
    const std::string data = Message::pattern(300).bytes;
    MD5Core md5;
    SHA1Core sha1;
    SHA256Core sha256;
    SHA3Core sha3(384);
    md5.update(data.data(), data.size());
    sha1.update(data.data(), data.size());
    sha256.update(data.data(), data.size());
    sha3.update(data.data(), data.size());
    EXPECT_EQ(md5.hexdigest(), HashMD5::hash(data.data(), data.size()));
    EXPECT_EQ(sha1.hexdigest(), HashSHA1::hash(data.data(), data.size()));
    EXPECT_EQ(sha256.hexdigest(), HashSHA256::hash(data.data(), data.size()));
    EXPECT_EQ(sha3.hexdigest(), HashSHA3::hash(data.data(), data.size(), 384));
    const SHA1Core::Digest bytes = sha1.digest();
    // The array from digest() and the text from hexdigest() must describe the same bytes, and
    // reading the one must not disturb the other.
    EXPECT_EQ(hexText(bytes.data(), bytes.size()), sha1.hexdigest());
    // The core's own one-shot starts over.
    EXPECT_EQ(sha1.hash("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The rate follows from the digest size: 200 - 2 * 48 = 104 bytes for 384 bits.
    EXPECT_EQ(sha3.rate(), 104u);
    // A core given an unsupported size reports 256, the size it really uses. The hasher differs
    // here: it goes on reporting the size it was asked for.
    EXPECT_EQ(SHA3Core(1).bits(), 256);
}

// Callers hold hashers and cores by their own class names: make hands out the hasher's class,
// and a core's digest is a fixed array of the digest's size.
static_assert(std::is_same_v<decltype(HashCRC32::make()), std::shared_ptr<HashCRC32>>);
// is_same asks for the exact type. A make that returned shared_ptr<Hashing> would still serve
// makeHasher above, but would stop the build here.
static_assert(std::is_same_v<decltype(HashMD5::make()), std::shared_ptr<HashMD5>>);
static_assert(std::is_same_v<decltype(HashSHA1::make()), std::shared_ptr<HashSHA1>>);
static_assert(std::is_same_v<decltype(HashSHA256::make()), std::shared_ptr<HashSHA256>>);
static_assert(std::is_same_v<decltype(HashSHA3::make(256)), std::shared_ptr<HashSHA3>>);
// decltype does not run the expression, so these checks cost nothing at run time. A changed array
// length breaks the build instead of a test.
static_assert(std::is_same_v<decltype(CRC32Core().digest()), std::array<uint8_t, 4>>);
static_assert(std::is_same_v<decltype(MD5Core().digest()), std::array<uint8_t, 16>>);
static_assert(std::is_same_v<decltype(SHA1Core().digest()), std::array<uint8_t, 20>>);
static_assert(std::is_same_v<decltype(SHA256Core().digest()), std::array<uint8_t, 32>>);

// Pins what happens with a bit count SHA-3 does not offer. The hashing falls back to SHA3-256,
// while the hasher object remembers the requested count; members that depend on that count then
// fail, and the rest keep working.
TEST(Hashing, SHA3WithAnUnsupportedBitCount) {
    const std::string sha3_256OfAbc = "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532";
    // The one-shot function reports no error for 100 or 0 and returns the full 64-digit SHA3-256
    // text.
    EXPECT_EQ(HashSHA3::hash("abc", 3, 100), sha3_256OfAbc);
    EXPECT_EQ(HashSHA3::hash("abc", 3, 0), sha3_256OfAbc);

    const auto hasher = HashSHA3::make(100);
    // Derived from the requested 100 bits, not from the 256 in use: 100 / 8 is 12 in integer
    // division.
    EXPECT_EQ(hasher->digestSize(), 12u);
    hasher->update("ab", 2);

    // Runs a call that must throw and checks the error's component, domain, code and message. The
    // message has to end with the given expression character for character, so rewording that
    // expression in the hasher means changing it here too.
    auto expectAssertion = [](const std::function<void()>& call, const std::string& expression) {
        try {
            call();
            // Reached when the call returns normally. It records a failure and does not throw, so
            // the handler below is not entered.
            ADD_FAILURE() << "no error for " << expression;
        } catch (const Error& e) {
            EXPECT_EQ(e.component(), "Oktra.HashSHA3");
            EXPECT_EQ(e.domain(), "GeneralErrors");
            EXPECT_EQ(e.code(), 2);
            EXPECT_TRUE(endsWith(e.message(), ": failed assertion " + expression)) << e.message();
            // Searches for the source name anywhere in the message, which leaves the path in front
            // of it and the file extension free to vary.
            EXPECT_NE(e.message().find("Oktra_HashSHA3"), std::string::npos) << e.message();
        }
    };
    expectAssertion([&] { (void)hasher->name(); }, "false");
    expectAssertion([&] { (void)hasher->blockSize(); }, "false");
    // The state yields 64 hex digits, while 100 / 4 asks for 25, so the length check fails. The
    // hexdigest call further down has no such check and returns the 64 digits.
    expectAssertion([&] { (void)hasher->digest(); }, "hex.size() == static_cast<std::size_t>(_bits / 4)");

    // The failures changed nothing: the SHA3-256 state goes on.
    hasher->update("c", 1);
    EXPECT_EQ(hasher->hexdigest(), sha3_256OfAbc);
    // Reset clears the message but keeps the fallback: the result is the SHA3-256 digest of the
    // empty message, and the hasher does not turn unusable.
    hasher->reset();
    EXPECT_EQ(hasher->hexdigest(), HashSHA3::hash("", 0, 256));
}

// Random data in random splits, checked against Python's hashlib and zlib where python3 is
// installed (it is in CI).
TEST(Hashing, RandomDataMatchesPython) {
    // Tries the two imports first and goes by the exit status, so a machine without Python skips
    // the test rather than failing it. The redirection keeps the shell's complaint out of the test
    // log.
    if (std::system("python3 -c 'import hashlib, zlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";

    // One seeded generator supplies both the message bytes and, later, the splits, so a failure
    // can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> messages;
    // 143 is one byte short of the sha3_224 block and 1023 one short of sixteen 64-byte blocks.
    // The last two sizes run through many blocks, and their odd lengths leave a partial one at the
    // end. The size_t braces give the list the single element type it needs.
    for (const size_t size : {size_t{1}, size_t{143}, size_t{1023}, size_t{65536 + 17}, size_t{3000005}}) {
        std::string bytes(size, '\0');
        // The cast keeps the low eight bits of a draw, so one draw makes one byte.
        for (char& c : bytes) c = static_cast<char>(random());
        messages.push_back(std::move(bytes));
    }

    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's files.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("oktra_hashing_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    for (size_t m = 0; m < messages.size(); ++m) {
        const std::filesystem::path file = directory / std::to_string(m);
        // The stream is a temporary that is destroyed at the end of this statement. That flushes
        // and closes the file, so Python, started below, reads the complete message. A named
        // stream still open at that point could leave the last bytes in its buffer.
        std::ofstream(file, std::ios::binary)
            .write(messages[m].data(), static_cast<std::streamsize>(messages[m].size()));

        // The script sits in double quotes for the shell and so uses single quotes inside. It
        // prints the CRC first, padded to eight digits, and then the other digests in the order of
        // `algorithms`; a change to that list has to be repeated in the script.
        const std::string command =
            "python3 -c \"import hashlib, sys, zlib\n"
            "d = open(sys.argv[1], 'rb').read()\n"
            "print('%08x' % zlib.crc32(d))\n"
            "for n in ('md5', 'sha1', 'sha256', 'sha3_224', 'sha3_256', 'sha3_384', 'sha3_512'):\n"
            "    print(hashlib.new(n, d).hexdigest())\" " +
            file.string();
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::vector<std::string> expected;
        char line[256];
        // The longest line is a SHA3-512 digest of 128 digits plus its line end. That fits the
        // 256-byte buffer, so one fgets call returns one whole digest.
        while (fgets(line, sizeof line, pipe) != nullptr) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            expected.push_back(text);
        }
        // pclose waits for Python to finish and returns its status. Anything but 0 means the
        // script failed, and its output is then not used.
        ASSERT_EQ(pclose(pipe), 0);
        // Guards the indexing below: a short answer ends the test here instead of being read past
        // its end.
        ASSERT_EQ(expected.size(), algorithms.size());

        for (size_t a = 0; a < algorithms.size(); ++a) {
            const auto hasher = makeHasher(algorithms[a]);
            // The split goes on from the generator's current state, so the hashers get different
            // pieces of the same message.
            EXPECT_EQ(feedInPieces(*hasher, messages[m], random), expected[a])
                << algorithms[a] << " over " << messages[m].size() << " bytes";
            EXPECT_EQ(oneShot(algorithms[a], messages[m]), expected[a]) << algorithms[a];
        }
    }
    // A wrong digest above is an EXPECT failure, which does not end the test, so the directory is
    // still removed after a mismatch.
    std::filesystem::remove_all(directory);
}

// The folded path (long inputs) and zlib's (short inputs and tails) give the one CRC-32.
TEST(Hashing, CRC32FoldingAgreesWithZlib) {
    std::vector<uint8_t> data(5000);
    uint32_t state = 12345;
    // A small generator fills the buffer with the same bytes on each run. Taking the top byte of
    // the state matters, because the low bits of such a generator repeat after a few steps.
    for (auto& byte : data) byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    // The lengths sit below, at and above 64 and 128, and at 79 and 80, where 64 bytes are
    // followed by 15 or 16 more. An error in handing over from whole chunks to the tail would show
    // at one of these. Length 0 must give 0.
    for (size_t n : {size_t(0), size_t(1), size_t(63), size_t(64), size_t(65), size_t(79), size_t(80), size_t(127),
                     size_t(128), size_t(129), size_t(1000), size_t(4999), size_t(5000)}) {
        // zlib starts from 0, its value for no data, and sees the range in one call. That makes it
        // an independent answer for both ways of feeding the core.
        const uint32_t expected = static_cast<uint32_t>(crc32_z(0, data.data(), n));
        CRC32Core whole;
        whole.update(data.data(), n);
        EXPECT_EQ(whole.value(), expected) << n;
        CRC32Core pieces;
        // Pieces of 70 bytes hold 64 and a rest of 6, so the running value passes from one update
        // to the next at uneven places. For 127 bytes the pieces are 70 and 57, the last one
        // clipped so as not to read beyond n.
        for (size_t i = 0; i < n; i += 70) pieces.update(data.data() + i, std::min<size_t>(70, n - i));
        EXPECT_EQ(pieces.value(), expected) << n;
    }
    // The checks pass with or without folding, so a green result does not tell which path ran.
    // This line puts it in the log.
    std::cout << "CRC-32 folding " << (CRC32Core::accelerated() ? "used" : "not available") << "\n";
}
