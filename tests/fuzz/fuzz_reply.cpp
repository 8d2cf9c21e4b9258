// The reply check and parser: the first input byte picks the request index
// (also indices without a row), the second the model profile of the record
// and how many of the following bytes form the request frame; the rest is
// the reply. The frame checks and the parser take any bytes.

#include <memory>

#include "FuzzSupport.h"

#include "core/CommandFunctions.h"
#include "model/ModelProfile.h"
#include "model/ProfileList.h"
#include "model/ProjectorData.h"

namespace {

CProfileList* Profiles()
{
    static CProfileList profiles(QStringLiteral(LUMORA_SOURCE_DIR "/data/Profile.ini"));
    return &profiles;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    Profiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int index = data[0];
    const QList<CModelProfile*> profiles = Profiles()->GetProfileList();
    const int profile = (data[1] >> 5) % (profiles.size() + 1);
    const int requestSize = std::min<int>(data[1] & 0x1F, int(size) - 2);
    const QByteArray request = fuzz::Bytes(data + 2, size_t(requestSize));
    const QByteArray reply = fuzz::Bytes(data + 2 + requestSize, size - 2 - size_t(requestSize));

    CCommandFunctions::IsFrameSizeValid(reply);
    CCommandFunctions::CheckChecksum(reply);
    CCommandFunctions::GetDataLength(reply);
    CCommandFunctions::GetNackCode(reply);
    CCommandFunctions::GetCommandIndex(reply);
    const bool answer = CCommandFunctions::IsAnswerOf(request, reply);
    FUZZ_CHECK(!answer || CCommandFunctions::IsReplyOf(request, reply), "an answer is a reply");

    static CCommandFunctions engine;
    auto record = std::make_unique<CProjectorData>(Profiles(), 1);
    if (profile > 0)
        record->m_ModelProfile = profiles.at(profile - 1);
    record->m_LastSentFrame = request;
    record->m_LastReplyFrame = reply;
    engine.ParseReply(record.get(), index);
    return 0;
}
