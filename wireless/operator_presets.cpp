#include "wireless/operator_presets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "setfile/send_set.h"

constexpr S_UI_STRING_SET g_aszCountryName[OPERATOR_COUNTRY_COUNT] = {
    {{"中国", "China"}},
    {{"美国", "United States"}},
    {{"德国", "Deutschland"}},
    {{"英国", "United Kingdom"}},
    {{"加拿大", "Canada"}},
    {{"瑞典", "Sweden"}},
    {{"斯洛文尼亚", "Slovenia"}},
    {{"葡萄牙", "Portugal"}},
    {{"土耳其", "Turkey"}},
    {{"瑞士", "Schweiz"}},
    {{"西班牙", "Spain"}},
    {{"斯洛伐克", "Slovakia"}},
    {{"俄罗斯", "Russia"}},
    {{"罗马尼亚", "Romania"}},
    {{"波兰", "Poland"}},
    {{"荷兰", "Netherlands"}},
    {{"意大利", "Italy"}},
    {{"爱尔兰", "Ireland"}},
    {{"匈牙利", "Hungary"}},
    {{"希腊", "Greece"}},
    {{"法国", "France"}},
    {{"澳大利亚", "Australia"}},
    {{"奥地利", "Oesterreich"}},
    {{"巴西", "Brazil"}},
    {{"保加利亚", "Bulgaria"}},
    {{"克罗地亚", "Croatia"}},
    {{"捷克共和国", "Ceska republika"}},
    {{"丹麦", "Denmark"}},
    {{"芬兰", "Finland"}},
    {{"新西兰", "New Zealand"}},
    {{"挪威", "Norway"}},
    {{"南非", "South Africa"}},
    {{"埃及", "Egypt"}},
    {{"乌克兰", "Ukraine"}},
    {{"立陶宛", "Lithuania"}},
    {{"印度", "India"}},
    {{"拉脱维亚", "Latvia"}},
    {{"纳米比亚", "Namibia"}},
    {{"爱沙尼亚", "Estonia"}},
    {{"比利时", "Belgium"}},
    {{"塞浦路斯", "Cyprus"}},
    {{"智利", "Chile"}},
    {{"韩国", "Korea"}},
};

namespace {

// The operator lists as the English interface shows them.
constexpr S_OPERATOR_LIST kOperatorsEnglish[OPERATOR_COUNTRY_COUNT] = {
    {3, {"China Unicom", "China Mobile", "China Telecom"}},
    {2, {"T-Mobile", "AT&T"}},
    {4, {"Vodafone", "T-Mobile", "E-Plus", "O2"}},
    {7, {"Vodafone", "O2 Payandgo", "Orange", "3", "Virgin", "Vodafone Prepay", "ASDA Mobile"}},
    {4, {"Fido", "Rogers", "Telus", "Bell"}},
    {3, {"Telenor", "Telia", "Tele2 "}},
    {5, {"Mobitel", "Izi Mobil", "Si Mobil", "Bob", "Telemach"}},
    {2, {"Optimus", "Vodafone"}},
    {2, {"Avea", "Turkcell"}},
    {3, {"Orange", "Sunrise", "Swisscom"}},
    {4, {"Orange", "Vodafone", "Telstra", "Movistar"}},
    {3, {"T-Mobile", "Orange", "O2"}},
    {10, {"A Mobile", "Beeline", "Megafon", "MTS", "Tele2", "Yota", "Rostelecom", "Motiv", "letai", "Velcom"}},
    {2, {"Telekom", "Vodafone"}},
    {1, {"ERA"}},
    {2, {"T-Mobile", "Vodafone"}},
    {2, {"TIM", "Vodafone"}},
    {2, {"Meteor", "Vodafone"}},
    {2, {"T-Mobile", "Vodafone"}},
    {2, {"T-Cosmote", "Vodafone"}},
    {2, {"Bouygues", "Orange"}},
    {5, {"Optus", "Telstra", "Vodafone", "Three", "AldiMobile"}},
    {2, {"A1", "T-Mobile"}},
    {2, {"Brazil Telecom", "Claro"}},
    {3, {"Telenor", "M-tel", "Vivacom"}},
    {5, {"VIPNet", "T-mobile", "Tele2", "Tomato", "Bonbon"}},
    {4, {"Eurotel", "O2", "T-Mobile", "Vodafone"}},
    {2, {"TDC", "Telia"}},
    {3, {"DNA", "Sonera", "Elisa"}},
    {1, {"Vodafone"}},
    {4, {"Teila N", "Telenor", "Tele2", "NetworkNorway"}},
    {3, {"Cell C", "Vodacom", "MTN"}},
    {2, {"MobilNil", "Vodafone"}},
    {5, {"KiyvStar", "MTS", "LIFE", "Beeline UA", "UMC Ukraine"}},
    // Two more names stand behind the count; the list never shows them.
    {2, {"Omnitel", "Omnitel Ezio", "Tele2 Pildyk", "Bite"}},
    {4, {"Idea", "BPL", "Airtel", "VodaFone"}},
    {1, {"LMT"}},
    {1, {"MTC"}},
    {3, {"EMT", "ELISA", "TELE2"}},
    {3, {"Proximus", "Mobistar", "Base"}},
    {1, {"Cyta"}},
    {2, {"Telefonica", "Entel"}},
    {3, {"SKT", "LG U+", "KTF"}},
};

constexpr S_OPERATOR_LIST kChinaOperatorsChinese = {3, {"中国联通", "中国移动", "中国电信"}};

constexpr auto makeOperatorLists()
{
    std::array<std::array<S_OPERATOR_LIST, OPERATOR_COUNTRY_COUNT>, OPERATOR_LIST_LANGUAGES> lists{};
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c) {
        lists[UI_LANGUAGE_CHINESE][c] = kOperatorsEnglish[c];
        lists[UI_LANGUAGE_ENGLISH][c] = kOperatorsEnglish[c];
    }
    lists[UI_LANGUAGE_CHINESE][0] = kChinaOperatorsChinese;
    return lists;
}

}  // namespace

constexpr std::array<std::array<S_OPERATOR_LIST, OPERATOR_COUNTRY_COUNT>, OPERATOR_LIST_LANGUAGES> g_asOperatorList =
    makeOperatorLists();

// Mobile data: APN, account, password.
constexpr S_NET_PRESET g_asNetPreset[OPERATOR_COUNTRY_COUNT][OPERATORS_PER_COUNTRY] = {
    // China
    {{"3gnet", "", ""}, {"cmnet", "", ""}, {"ctnet", "ctnet@mycdma.cn", "vnet.mobi"}},
    // United States
    {{"fast.t-mobile.com", "", ""}, {"broadband", "", ""}},
    // Deutschland
    {{"web.vodafone.de", "", ""},
     {"internet.telekom", "telekom", "tm"},
     {"internet.eplus.de", "eplus", "gprs"},
     {"internet", "", ""}},
    // United Kingdom
    {{"internet", "web", "web"},
     {"payandgo.o2.co.uk", "payandgo", "password"},
     {"orangeinternet", "", ""},
     {"three.co.uk", "", ""},
     {"goto.virginmobile.uk", "user", ""},
     {"pp.vodafone.co.uk", "wap", "wap"},
     {"asdamobiles.co.uk", "wap", "wap"}},
    // Canada
    {{"internet.fido.ca", "fido", "fido"}, {"ltemobile.apn", "", ""}, {"sp.telus.com", "", ""}, {"pda.bell.ca", "", ""}},
    // Sweden
    {{"internet.telenor.se", "", ""}, {"online.telia.se", "", ""}, {"4g.tele2.se", "", ""}},
    // Slovenia
    {{"internet", "mobitel", "internet"},
     {"internet", "mobitel", "internet"},
     {"internet.simobil.si", "simobil", "internet"},
     {"internet.simobil.si", "simobil", "internet"},
     {"internet.telemach.si", "", ""}},
    // Portugal
    {{"internet", "", ""}, {"internet.vodafone.pt", "vodafone", "vodafone"}},
    // Turkey
    {{"internet", "", ""}, {"internet", "", ""}},
    // Schweiz
    {{"internet", "", ""}, {"internet", "", ""}, {"gprs.swisscom.ch", "", ""}},
    // Spain
    {{"orangeworld", "orange", "orange"},
     {"airtelwap.es", "wap@wap", "wap125"},
     {"telstra.internet", "", ""},
     {"movistar.es", "MOVISTAR", "MOVISTAR"}},
    // Slovakia
    {{"internet", "", ""}, {"internet", "", ""}, {"o2internet", "", ""}},
    // Russia
    {{"internet", "", ""},
     {"internet.beeline.ru", "beeline", "beeline"},
     {"internet", "gdata", "gdata"},
     {"internet.mts.ru", "mts", "mts"},
     {"internet.tele2.ru", "", ""},
     {"internet.yota", "", ""},
     {"internet.rt.ru", "", ""},
     {"inet.ycc.ru", "motiv", "motiv"},
     {"internet.letai.ru", "", ""},
     {"vmi.velcom.by", "", ""}},
    // Romania
    {{"internet", "", ""}, {"live.vodafone.com", "live", "vodafone"}},
    // Poland
    {{"erainternet", "erainternet", "erainternet"}},
    // Netherlands
    {{"smartsites.t-mobile", "", ""}, {"live.vodafone.com", "vodafone", "vodafone"}},
    // Italy
    {{"ibox.tim.it", "", ""}, {"mobile.vodafone.it", "", ""}},
    // Ireland
    {{"data.mymeteor.ie", "my", "meteor"}, {"live.vodafone.com", "vodafone", "vodafone"}},
    // Hungary
    {{"internet", "", ""}, {"internet.vodafone.net", "", ""}},
    // Greece
    {{"internet", "", ""}, {"internet.vodafone.gr", "", ""}},
    // France
    {{"mmsbouygtel.com", "", ""}, {"orange.fr", "orange", "orange"}},
    // Australia
    {{"yesinternet", "", ""}, {"telstra.internet", "", ""}, {"live.vodafone.com", "", ""}, {"3netaccess", "", ""},
     {"mdata.net.au", "", ""}},
    // Oesterreich
    {{"a1.net", "ppp@a1plus.at", "ppp"}, {"gprsinternet", "t-mobile", "tm"}},
    // Brazil
    {{"brt.br", "brt", "brt"}, {"claro.com.br", "claro", "claro"}},
    // Bulgaria
    {{"internet.telenor.bg", "", ""}, {"inet-gprs.mtel.bg", "mtel", "mtel"}, {"internet.vivacom.bg", "VIVACOM", "VIVACOM"}},
    // Croatia
    {{"data.vip.hr", "", ""}, {"internet.ht.hr", "", ""}, {"internet.tele2.hr", "", ""}, {"tomato", "", ""},
     {"internet.ht.hr", "", ""}},
    // Ceska republika
    {{"internet", "", ""}, {"internet", "", ""}, {"internet.t-mobile.cz", "gprs", "gprs"}, {"internet", "", ""}},
    // Denmark
    {{"internet", "", ""}, {"www.internet.mtelia.dk", "", ""}},
    // Finland
    {{"internet", "", ""}, {"internet", "", ""}, {"internet", "", ""}},
    // New Zealand
    {{"www.vodafone.net.nz", "", ""}},
    // Norway
    {{"internet.netcom.no", "", ""}, {"telenor", "", ""}, {"internet.tele2.no", "", ""}, {"internet.nwn.no", "", ""}},
    // South Africa
    {{"internet", "", ""}, {"internet", "", ""}, {"myMTN", "", ""}},
    // Egypt
    {{"mobinilweb", "", ""}, {"internet.vodafone.net", "internet", "internet"}},
    // Ukraine
    {{"www.kyivstar.net", "", ""}, {"internet", "", ""}, {"internet", "", ""}, {"internet.beeline.ua", "", ""},
     {"www.umc.ua", "", ""}},
    // Lithuania
    {{"omnitel", "", ""}, {"ezys", "", ""}},
    // India
    {{"internet", "", ""}, {"bplgprs.com", "", ""}, {"airtelgprs.com", "", ""}, {"www", "", ""}},
    // Latvia
    {{"internet.lmt.lv", "", ""}},
    // Namibia
    {{"internet", "", ""}},
    // Estonia
    {{"internet.emt.ee", "", ""}, {"internet", "", ""}, {"internet.tele2.ee", "", ""}},
    // Belgium
    {{"internet.proximus.be", "", ""}, {"mworld.be", "", ""}, {"gprs.base.be", "base", "base"}},
    // Cyprus
    {{"cytamobile", "user", "pass"}},
    // Chile
    {{"wap.tmovil.cl", "wap", "wap"}, {"imovil.entelpcs.cl", "entelpcs", "entelpcs"}},
    // Korea
    {{"lte.sktelecom.com", "", ""}, {"internet.lguplus.co.kr", "", ""}, {"lte.ktfwing.com", "", ""}},
};

// MMS: centre URL, APN, proxy gateway, proxy port, account, password.
constexpr S_MMS_PRESET g_asMmsPreset[OPERATOR_COUNTRY_COUNT][OPERATORS_PER_COUNTRY] = {
    // China
    {{"http://mmsc.myuni.com.cn", "3gwap", "10.0.0.172", "80", "", ""},
     {"http://mmsc.monternet.com", "cmwap", "10.0.0.172", "80", "", ""},
     {"http://mmsc.vnet.mobi", "ctwap", "10.0.0.200", "80", "ctwap@mycdma.cn", "vnet.mobi"}},
    // United States
    {{"http://mms.msg.eng.t-mobile.com/mms/wapenc", "fast.t-mobile.com", "", "", "", ""},
     {"http://mmsc.mobile.att.net", "phone", "66.209.11.61", "80", "", ""}},
    // Deutschland
    {{"http://139.7.24.1/servlets/mms", "event.vodafone.de", "139.7.29.17", "80", "", ""},
     {"http://mms.t-mobile.de/servlets/mms", "internet.telekom", "172.28.23.131", "8008", "t-mobile", "mms"},
     {"http://mms/eplus/", "mms.eplus.de", "212.23.97.153", "5080", "mms", "eplus"},
     {"http://10.81.0.7:8002", "internet", "82.113.100.5", "8080", "", ""}},
    // United Kingdom
    {{"http://mms.vodafone.co.uk/servlets/mms", "wap.vodafone.co.uk", "212.183.137.12", "8799", "wap", "wap"},
     {"http://mmsc.mms.o2.co.uk:8002", "payandgo.o2.co.uk", "82.132.254.1", "8080", "payandgo", "password"},
     {"http://mms.orange.co.uk", "orangemms", "192.168.224.10", "8080", "", ""},
     {"http://mms.um.three.co.uk:10021/mmsc", "three.co.uk", "217.171.129.2", "8799", "", ""},
     {"http://mms.virginmobile.co.uk:8002", "goto.virginmobile.uk", "193.30.166.2", "8080", "user", ""},
     {"http://mms.vodafone.co.uk/servlets/mms", "pp.vodafone.co.uk", "212.183.137.12", "8799", "wap", "wap"},
     {"http://mms.asdamobiles.co.uk/servlets/mms", "asdamobiles.co.uk", "212.183.137.12", "8799", "wap", "wap"}},
    // Canada
    {{"http://mms.fido.ca", "internet.fido.ca", "205.151.11.11", "80", "fido", "fido"},
     {"http://mms.gprs.rogers.com", "ltemobile.apn", "10.128.1.69", "80", "", ""},
     {"http://aliasredirect.net/proxy/mmsc", "sp.telus.com", "74.49.0.18", "80", "", ""},
     {"http://mms.bell.ca/mms/wapenc", "pda.bell.ca", "", "", "", ""}},
    // Sweden
    {{"http://mmsc", "services.telenor.se", "172.30.253.241", "8799", "", ""},
     {"http://mmss/", "mms.telia.se", "193.209.134.132", "8080", "", ""},
     {"http://mmsc.tele2.se", "4g.tele2.se", "130.244.202.30", "8080", "", ""}},
    // Slovenia
    {{"http://mms.mobitel.si/servlets/mms", "mms", "213.229.249.40", "8080", "mobitel", "internet"},
     {"http://mms.mobitel.si/servlets/mms", "mms", "213.229.249.40", "8080", "mobitel", "internet"},
     {"http://mmc/", "mms.simobil.si", "80.95.224.46", "9201", "simobil", "internet"},
     {"http://mmc/", "mms.simobil.si", "80.95.224.46", "9201", "simobil", "internet"},
     {"http://mms.telemach.si", "mms.telemach.si", "10.10.10.10", "8080", "", ""}},
    // Portugal
    {{"http://mmsc:10021/mmsc", "umts", "62.169.66.5", "8799", "", ""},
     {"http://mms/servlets/mms", "vas.vodafone.pt", "213.30.27.63", "8799", "vas", "vas"}},
    // Turkey
    {{"http://mms.avea.com.tr/servlets/mms", "mms", "213.161.151.201", "8080", "", ""},
     {"http://mms.turkcell.com.tr/servlets/mms", "mms", "212.252.169.217", "8080", "", ""}},
    // Schweiz
    {{"http://mms.orange.ch", "mms", "192.168.151.2", "8080", "", ""},
     {"http://mmsc.sunrise.ch", "mms.sunrise.ch", "212.35.34.75", "8080", "", ""},
     {"http://mms.natel.ch:8079", "event.swisscom.ch", "192.168.210.2", "8080", "", ""}},
    // Spain
    {{"http://mms.orange.es", "orangemms", "172.22.188.25", "8080", "orange", "orange"},
     {"http://mmsc.vodafone.es:8002", "mms.vodafone.net", "212.73.32.10", "80", "wap@wap", "wap125"},
     {"http://mmsc.telstra.com:8002", "telstra.mms", "10.1.1.180", "80", "", ""},
     {"http://mms.movistar.com", "telefonica.es", "10.138.255.5", "8080", "telefonica", "telefonica"}},
    // Slovakia
    {{"http://mms", "mms", "192.168.1.1", "8080", "", ""},
     {"http://imms.orange.sk", "orangemms", "213.151.208.145", "8080", "", ""},
     {"http://mms.o2world.sk:8002", "o2mms", "10.97.1.11", "8080", "", ""}},
    // Russia
    {{"http://mms", "mms", "10.10.10.10", "8080", "", ""},
     {"http://mms/", "mms.beeline.ru", "192.168.94.23", "8080", "beeline", "beeline"},
     {"http://mmsc:8002", "mms", "10.10.10.10", "8080", "gdata", "gdata"},
     {"http://mmsc", "mms.mts.ru", "192.168.192.192", "8080", "mts", "mts"},
     {"http://mmsc.tele2.ru", "mms.tele2.ru", "193.12.40.65", "8080", "", ""},
     {"http://mmsc:8002", "mms.yota", "10.10.10.10", "8080", "", ""},
     {"http://mmsc.tele2.ru", "mms.rt.ru", "193.12.40.65", "8080", "", ""},
     {"http://mms.ycc.ru", "mms.ycc.ru", "172.16.2.10", "8080", "motiv", "motiv"},
     {"http://mms", "mms.letai.ru", "10.252.10.15", "8080", "", ""},
     {"http://mmsc", "mms.velcom.by", "10.200.15.15", "8080", "mms", "mms"}},
    // Romania
    {{"http://mmsc1.mms.cosmote.ro:8002/", "mms", "10.252.1.62", "8080", "", ""},
     {"http://multimedia/servlets/mms", "mms.vodafone.ro", "193.230.161.231", "8080", "mms", "vodafone"}},
    // Poland
    {{"http://mms.era.pl/servlets/mms", "eramms", "213.158.194.226", "8080", "eramms", "eramms"}},
    // Netherlands
    {{"http://t-mobilemms", "mms", "10.10.10.11", "8080", "tmobilemms", "tmobilemms"},
     {"http://mmsc.mms.vodafone.nl", "live.vodafone.com", "192.168.251.150", "8799", "vodafone", "vodafone"}},
    // Italy
    {{"http://mms.tim.it/servlets/mms", "unico.tim.it", "213.230.130.89", "80", "", ""},
     {"http://mms.vodafone.it/servlets/mms", "mms.vodafone.it", "10.128.224.10", "80", "", ""}},
    // Ireland
    {{"http://mms.mymeteor.ie", "mms.mymeteor.ie", "10.85.85.85", "8799", "my", "meteor"},
     {"http://www.vodafone.ie/mms", "mms.vodafone.net", "10.24.59.200", "80", "", ""}},
    // Hungary
    {{"http://mms.t-mobile.hu/servlets/mms", "mms-westel", "212.51.126.10", "8080", "mms", "mms"},
     {"http://mms.vodafone.hu/servlets/mms", "mms.vodafone.net", "80.244.97.2", "8080", "", ""}},
    // Greece
    {{"http://mmsc.cosmote.gr:8002", "mms", "10.10.10.20", "8080", "", ""},
     {"http://mms.vodafone.gr", "mms.vodafone.net", "213.249.19.49", "5080", "user", "pass"}},
    // France
    {{"http://mms.bouyguestelecom.fr/mms/wapenc", "mmsbouygtel.com", "62.201.129.226", "8080", "", ""},
     {"http://mms.orange.fr", "orange.acte", "192.168.10.200", "8080", "orange", "orange"}},
    // Australia
    {{"http://mmsc.optus.com.au:8002/", "mms", "61.88.190.10", "8070", "", ""},
     {"http://mmsc.telstra.com:8002", "telstra.mms", "10.1.1.180", "80", "", ""},
     {"http://pxt.vodafone.net.au/pxtsend", "live.vodafone.com", "10.202.2.60", "8080", "", ""},
     {"http://mmsc.three.net.au:10021/mmsc", "3services", "10.176.57.25", "8799", "", ""},
     {"http://mmsc.telstra.com:8002", "telstra.mms", "10.1.1.180", "80", "", ""}},
    // Oesterreich
    {{"http://mmsc.a1.net", "free.a1.net", "194.48.124.71", "8001", "ppp@a1plus.at", "ppp"},
     {"http://mmsc.t-mobile.at/servlets/mms", "gprsmms", "10.12.0.2", "80", "t-mobile", "tm"}},
    // Brazil
    {{"http://mms.brasiltelecom.com.br", "mms.brt.br", "10.0.0.1", "80", "brt", "brt"},
     {"http://mms.claro.com.br", "mms.claro.com.br", "200.169.126.10", "8799", "claro", "claro"}},
    // Bulgaria
    {{"http://mmsc/02", "mms.telenor.bg", "192.168.87.11", "8080", "", ""},
     {"http://mmsc/", "mms-gprs.mtel.bg", "10.150.0.33", "8080", "mtel", "mtel"},
     {"http://mmsc.vivacom.bg", "mms.vivacom.bg", "192.168.123.123", "8080", "mms", "mms"}},
    // Croatia
    {{"http://mms.vipnet.hr/servlets/mms", "mms.vipnet.hr", "212.91.99.91", "8080", "", ""},
     {"http://mms.t-mobile.hr/servlets/mms", "mms.htgprs", "10.12.0.4", "8080", "", ""},
     {"http://mmsc.tele2.hr", "internet.tele2.hr", "193.12.40.66", "8080", "", ""},
     {"http://mms.vipnet.hr/servlets/mms", "mms.vipnet.hr", "212.91.99.91", "8080", "", ""},
     {"http://mms.t-mobile.hr/servlets/mms", "mms.htgprs", "10.12.0.4", "8080", "", ""}},
    // Ceska republika
    {{"http://mms.eurotel.cz:8002", "mms", "160.218.160.218", "8080", "", ""},
     {"http://mms.o2active.cz:8002", "mms", "160.218.160.218", "8080", "", ""},
     {"http://mms", "mms.t-mobile.cz", "10.0.0.10", "80", "", ""},
     {"http://mms/", "mms", "10.11.10.111", "80", "", ""}},
    // Denmark
    {{"http://mmsc.tdc.dk:8002", "mms", "194.182.251.15", "8080", "", ""},
     {"http://mms.telia.dk", "www.mms.mtelia.dk", "193.209.134.131", "8080", "", ""}},
    // Finland
    {{"http://mmsc.dnafinland.fi", "mms", "10.1.1.2", "8080", "", ""},
     {"http://mms.sonera.fi:8002", "wap.sonera.net", "195.156.25.33", "80", "", ""},
     {"http://mms.elisa.fi", "mms", "213.161.41.57", "80", "", ""}},
    // New Zealand
    {{"http://pxt.vodafone.net.nz/pxtsend", "live.vodafone.com", "172.30.38.3", "8080", "", ""}},
    // Norway
    {{"http://mms.netcom.no", "mms.netcom.no", "212.169.66.4", "8080", "", ""},
     {"http://mmsc", "telenor.mms", "10.10.10.11", "8080", "", ""},
     {"http://mmsc.tele2.no", "mms.tele2.no", "193.209.134.141", "8080", "", ""},
     {"http://mms.nwn.no", "mms.nwn.no", "188.149.250.10", "80", "", ""}},
    // South Africa
    {{"http://mms.cmobile.co.za", "mms", "196.31.116.250", "8080", "", ""},
     {"http://mmsc.vodacom4me.co.za", "mms.vodacom.net", "196.6.128.13", "8080", "", ""},
     {"http://mms.mtn.co.za/mms/wapenc", "myMTN", "196.11.240.241", "8080", "mtnmms", "mtnmms"}},
    // Egypt
    {{"http://mms.mobinil.com", "mobinilmms", "62.241.155.45", "8080", "", ""},
     {"http://mms.vodafone.com.eg/servlets/mms", "mms.vodafone.net", "163.121.178.2", "8080", "wap", "wap"}},
    // Ukraine
    {{"http://mms.kyivstar.net", "mms.kyivstar.net", "10.10.10.10", "8080", "mms", "mms"},
     {"http://mms.umc.ua:8002", "mms", "192.168.10.10", "8080", "", ""},
     {"http://mms.life.com.ua/cmmsc/post", "mms", "212.58.162.230", "8080", "", ""},
     {"http://mms.beeline.ua/servlets/mms", "mms.beeline.ua", "172.29.18.192", "8080", "", ""},
     {"http://mms.umc.ua:8002", "mms.umc.ua", "192.168.10.10", "8080", "", ""}},
    // Lithuania
    {{"http://mms.omnitel.net:8002/", "gprs.mms.lt", "194.176.32.149", "8080", "mms", ""},
     {"http://mms.omnitel.net:8002/", "ezys", "194.176.32.149", "8080", "mms", ""}},
    // India
    {{"http://10.4.42.15:8002", "mmsc", "10.4.42.21", "8080", "", ""},
     {"http://mms.bplmobile.com:8080", "bplmms.com", "10.0.0.10", "8080", "", ""},
     {"http://100.1.201.171:10021/mmsc", "airtelmms.com", "100.1.201.172", "8799", "", ""},
     {"http://mms1.live.vodafone.in/mms/", "portalnmms", "10.10.1.100", "9401", "", ""}},
    // Latvia
    {{"http://mmsc.lmt.lv/mmsc", "mms.lmt.lv", "212.93.96.2", "8080", "", ""}},
    // Namibia
    {{"http://mms.mtc.com.na:8002", "mms", "10.0.0.10", "8080", "", ""}},
    // Estonia
    {{"http://mms.emt.ee/servlets/mms", "mms.emt.ee", "217.71.32.82", "8080", "", ""},
     {"http://194.204.2.10", "mms", "194.204.2.6", "8000", "", ""},
     {"http://mmsc.tele2.ee", "mms.tele2.ee", "193.12.40.6", "8080", "", ""}},
    // Belgium
    {{"http://mmsc.proximus.be/mms", "event.proximus.be", "10.55.14.75", "8080", "mms", "mms"},
     {"http://mmsc.mobistar.be", "mms.be", "212.65.63.143", "8080", "mobistar", "mobistar"},
     {"http://mmsc.base.be", "mms.base.be", "217.72.235.1", "8080", "base", "base"}},
    // Cyprus
    {{"http://mmsc.cyta.com.cy", "cytamobile", "212.31.96.161", "8080", "user", "pass"}},
    // Chile
    {{"http://mms.tmovil.cl", "mms.tmovil.cl", "172.17.8.10", "8080", "mms", "mms"},
     {"http://mmsc.entelpcs.cl", "mms.entelpcs.cl", "10.99.0.10", "8080", "entelpcs", "entelpcs"}},
    // Korea
    {{"http://omms.nate.com:9082/oma_mms", "lte.sktelecom.com", "smart.nate.com", "9093", "", ""},
     {"http://omammsc.uplus.co.kr:9084", "internet.lguplus.co.kr", "", "", "", ""},
     {"http://mmsc.ktfwing.com:9082", "lte.ktfwing.com", "", "", "", ""}},
};

namespace {

// The tables are fixed data: check their shape where they are built.
constexpr bool presetsAreWellFormed()
{
    int listed = 0;
    for (int c = 0; c < OPERATOR_COUNTRY_COUNT; ++c) {
        const auto count = static_cast<int>(kOperatorsEnglish[c].count);
        if (count < 1 || count > OPERATORS_PER_COUNTRY)
            return false;
        listed += count;
        for (int o = 0; o < OPERATORS_PER_COUNTRY; ++o) {
            const S_NET_PRESET& n = g_asNetPreset[c][o];
            const S_MMS_PRESET& m = g_asMmsPreset[c][o];
            if (o < count) {
                if (kOperatorsEnglish[c].names[o].empty() || n.apn.empty())
                    return false;
            } else if (!n.apn.empty() || !n.account.empty() || !n.password.empty() || !m.url.empty() ||
                       !m.apn.empty() || !m.gateway.empty() || !m.port.empty() || !m.account.empty() ||
                       !m.password.empty()) {
                return false;
            }
            // The page's MMS port field takes 4 digits, fewer than the record would hold.
            if (n.apn.size() >= sizeof(S_SMTP_SET::szWLNetApN) || n.account.size() >= sizeof(S_SMTP_SET::szWLNetAccount) ||
                n.password.size() >= sizeof(S_SMTP_SET::szWLNetPassword) || m.url.size() >= sizeof(S_MMS_SET::szUrl) ||
                m.apn.size() >= sizeof(S_MMS_SET::szApn) || m.gateway.size() >= sizeof(S_MMS_SET::szGateway) ||
                m.port.size() > 4 || m.account.size() >= sizeof(S_MMS_SET::szAccount) ||
                m.password.size() >= sizeof(S_MMS_SET::szPassword))
                return false;
        }
    }
    return listed == 128;
}
static_assert(presetsAreWellFormed(), "operator presets: counts, empty slots or field sizes are wrong");

// A whole field replaced: the text, its terminating zero and zeros behind it.
template <std::size_t N>
void copyPreset(char (&field)[N], std::string_view value)
{
    std::memset(field, 0, N);
    std::copy_n(value.data(), std::min(value.size(), N - 1), field);
}

bool inTables(int country, int op)
{
    return country >= 0 && country < OPERATOR_COUNTRY_COUNT && op >= 0 && op < OPERATORS_PER_COUNTRY;
}

int languageIndex(std::uint8_t language)
{
    return language == UI_LANGUAGE_CHINESE ? UI_LANGUAGE_CHINESE : UI_LANGUAGE_ENGLISH;
}

}  // namespace

std::string_view Preset_CountryName(std::uint8_t language, int country)
{
    if (country < 0 || country >= OPERATOR_COUNTRY_COUNT)
        return {};
    return g_aszCountryName[country].text[languageIndex(language)];
}

int Preset_OperatorCount(int country)
{
    if (country < 0 || country >= OPERATOR_COUNTRY_COUNT)
        return 0;
    return static_cast<int>(g_asOperatorList[UI_LANGUAGE_ENGLISH][country].count);
}

std::span<const std::string_view> Preset_OperatorNames(std::uint8_t language, int country)
{
    if (country < 0 || country >= OPERATOR_COUNTRY_COUNT)
        return {};
    const S_OPERATOR_LIST& list = g_asOperatorList[languageIndex(language)][country];
    return {list.names, std::min<std::size_t>(list.count, OPERATORS_PER_COUNTRY)};
}

void Preset_ApplyNet(S_SEND_SET& record, int country, int op)
{
    if (!inTables(country, op))
        return;
    const S_NET_PRESET& p = g_asNetPreset[country][op];
    copyPreset(record.sSmtpSet.szWLNetApN, p.apn);
    copyPreset(record.sSmtpSet.szWLNetAccount, p.account);
    copyPreset(record.sSmtpSet.szWLNetPassword, p.password);
}

void Preset_ApplyMms(S_SEND_SET& record, int country, int op)
{
    Diag_Page("lCountrySel = %d, lrOperatorIndex = %d\n", country, op);
    if (!inTables(country, op))
        return;
    const S_MMS_PRESET& p = g_asMmsPreset[country][op];
    copyPreset(record.sMmsSet.szUrl, p.url);
    copyPreset(record.sMmsSet.szApn, p.apn);
    copyPreset(record.sMmsSet.szGateway, p.gateway);
    copyPreset(record.sMmsSet.szPort, p.port);
    copyPreset(record.sMmsSet.szAccount, p.account);
    copyPreset(record.sMmsSet.szPassword, p.password);
}
