#pragma once

class Browser;
class DialogService;
class Logboek;
class MediaPlayer;
class PictureLoader;
class ProcessControl;
class ProgramFolders;
class RandomSource;
class SoundPlayer;

// The platform services a screen may use, handed in when it is made, so that
// tests can hand in doubles.
struct Services {
    DialogService& dialogs;
    PictureLoader& pictures;
    RandomSource& random;
    SoundPlayer& sound;
    MediaPlayer& media;
    Browser& browser;
    ProcessControl& process;
    const ProgramFolders& folders;
    // Where every judged exercise is reported for the progress history.
    Logboek& logboek;
};
