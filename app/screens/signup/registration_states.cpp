/*
 * Holds the one list of states from which the sign-up picker makes its items.
 */
#include "app/screens/signup/registration_states.h"

namespace app {

const std::vector<std::string>& registrationStates() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // between builds.
  static const std::vector<std::string> states = {
      statePlaceholder, "International", "Andaman and Nicobar Islands", "Andhra Pradesh", "Arunachal Pradesh", "Assam",
      "Bihar", "Chandigarh", "Chhattisgarh", "Dadra and Nagar Haveli", "Daman and Diu", "Delhi", "Goa", "Gujarat",
      "Haryana", "Himachal Pradesh", "Jammu and Kashmir", "Jharkhand", "Karnataka", "Kerala", "Lakshadweep",
      "Madhya Pradesh", "Maharashtra", "Manipur", "Meghalaya", "Mizoram", "Nagaland", "Odisha", "Pondicherry", "Punjab",
      "Rajasthan", "Sikkim", "Tamil Nadu", "Telangana", "Tripura", "Uttar Pradesh", "Uttarakhand", "West Bengal"};
  return states;
}

}  // namespace app
