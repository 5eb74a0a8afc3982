// Spoken German words from espeak-ng, when the build found it, resampled to the sounds' rate.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kubolux::assets {

class SpeechBank {
  public:
    // Speaks every word once (espeak-ng runs here, on the calling thread). Without espeak-ng,
    // or when it fails, the bank stays empty and every word reads as silence.
    SpeechBank(const std::vector<std::string>& words, int rate);

    // The word's samples peaking at 1, or an empty vector.
    const std::vector<float>& word(const std::string& text) const;

  private:
    std::map<std::string, std::vector<float>> words_;
};

} // namespace kubolux::assets
