// What the bookkeeping of a run start tells the play controller.
#pragma once

// ShowInterstitial: an interstitial is due at the end of the run that is starting.
struct ProcessStartGameData {
  bool ShowInterstitial = false;
};
