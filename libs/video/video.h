#pragma once
// Speech synthesis into WAV files, in process and offline. Texts and names are GBK; the WAV path is
// a native path in the file system's own encoding.

extern "C" int SetInitialization(void);
extern "C" int StartSynthesis(const char* text, const char* wavPath, const char* engine, const char* voice);
// As StartSynthesis, the voice speaking at `pace` times its own speed: 0.5 (half as fast) to 1,
// a pace outside taken as the nearer end.
extern "C" int StartSynthesisAtPace(const char* text, const char* wavPath, const char* engine,
                                    const char* voice, double pace);
